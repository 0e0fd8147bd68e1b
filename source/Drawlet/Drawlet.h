#pragma once
// The plugin object: the host's plugin base, its editor window and its settings page in one.
// The order of the virtual operations below is the order of the plugin's slots.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Drawlet/canvas/CanvasItems.h"
#include "Drawlet/canvas/CanvasSize.h"
#include "Drawlet/canvas/ItemChanges.h"
#include "pluginsdk/CanvasWrapper.h"
#include "pluginsdk/GantryPlugin.h"

class Anchoring;
class Editing;
struct EditorState;
class LayoutSession;
class LayoutPackages;
class LiveData;
class LoadProblems;
class ScreenPreview;
class ItemSelection;
class SelectionCanvas;

class Drawlet : public Gantry::Plugin::GantryPlugin,
                public Gantry::Plugin::PluginWindow,
                public Gantry::Plugin::PluginSettingsWindow {
  public:
    std::int32_t selectedIndex = 0; // selected item; -1 once the last one was removed
    bool editWhileClosed = false;   // outline and drag the selection with the window closed
    std::vector<std::shared_ptr<CanvasItem>> canvasItems; // list order = drawing order
    bool isWindowOpen = false;
    std::string windowTitle = "Drawlet v1.1";
    ItemChanges itemChanges;                // every change to the items is reported here
    std::shared_ptr<LayoutSession> layouts; // the open layout, its files and autosave
    std::shared_ptr<Editing> editing;       // undo, hide and lock, nudge, snapping, canvas selection
    CanvasSize canvasSize;                  // of the last frame drawn
    // Layouts shared with their images, and the search for images a layout misses.
    std::shared_ptr<LayoutPackages> packages;
    std::shared_ptr<EditorState> editor;    // the editor's popup requests and their fields
    std::uintptr_t refusedImGuiContext = 0; // the last context refused, so that it is said once
    // Live text, colour rules, conditions and test values: the variables the frame reads.
    std::shared_ptr<LiveData> live;
    // Several items selected at once, selectedIndex the primary one, and its share of the frame.
    std::shared_ptr<ItemSelection> selection;
    std::shared_ptr<SelectionCanvas> selectionCanvas;
    std::shared_ptr<LoadProblems> loadProblems; // why an image made did not load
    // Items anchored to the screen's corners, edges or centre, moved when its size changes.
    std::shared_ptr<Anchoring> anchoring;
    std::shared_ptr<ScreenPreview> preview; // the overlay as a screen of another size shows it

    Drawlet(); // not a slot: the destructor stays implicit so the slots keep their order

    // --- GantryPlugin
    void onLoad() override;   // registers the variables and the drawable; opens the layouts
    void onUnload() override; // saves a pending layout change, ends the browsers' reading threads

    // --- the plugin's own operations, in slot order
    virtual void drawCanvas(CanvasWrapper canvas); // the drawable: one overlay frame
    virtual void renderItemList();
    virtual void renderItemDetails();
    virtual void renderRotatedTileFileBrowser(std::shared_ptr<CanvasDrawRotatedTile> item);
    virtual void renderTileFileBrowser(std::shared_ptr<CanvasDrawTile> item);
    virtual void renderTextureFileBrowser(std::shared_ptr<CanvasDrawTexture> item);
    virtual void renderStringProperties(std::shared_ptr<CanvasDrawString> item);
    virtual void renderBoxProperties(std::shared_ptr<CanvasDrawBox> item);
    virtual void renderFillBoxProperties(std::shared_ptr<CanvasDrawFillBox> item);
    virtual void renderLineProperties(std::shared_ptr<CanvasDrawLine> item);
    virtual void renderRectProperties(std::shared_ptr<CanvasDrawRect> item);
    virtual void renderFillTriangleProperties(std::shared_ptr<CanvasDrawFillTriangle> item);
    virtual void renderTextureProperties(std::shared_ptr<CanvasDrawTexture> item);
    virtual void renderTileProperties(std::shared_ptr<CanvasDrawTile> item);
    virtual void renderRotatedTileProperties(std::shared_ptr<CanvasDrawRotatedTile> item);

    // --- item list operations; indexes outside the list change nothing
    void addItem(std::string kindName);
    void copyItem(std::int32_t index);
    void removeItem(std::int32_t index);
    void moveLayerUp(std::int32_t index);
    void moveLayerDown(std::int32_t index);

    // --- images
    void loadTexture(std::shared_ptr<CanvasDrawTexture> item);
    void loadTexture(std::shared_ptr<CanvasDrawTile> item);
    void loadTexture(std::shared_ptr<CanvasDrawRotatedTile> item);
    std::vector<std::string> listDrives(); // lower-case letters of the mapped drives

    // --- PluginWindow
    void renderWindow() override;
    std::string menuName() override;
    std::string menuTitle() override;
    void setImGuiContext(std::uintptr_t context) override; // also PluginSettingsWindow's
    bool shouldBlockInput() override;
    bool isActiveOverlay() override;
    void onOpen() override;
    void onClose() override;

    // --- PluginSettingsWindow
    void renderSettings() override;
    std::string pluginName() override;
};

// The library's share of the one plugin object; empty until the first getPlugin.
extern std::shared_ptr<Gantry::Plugin::GantryPlugin> pluginSingleton;

extern "C" {
PLUGIN_EXPORT std::uintptr_t getPlugin(); // &pluginSingleton, creating on first use
PLUGIN_EXPORT void deleteMe();            // gives up the library's share
}

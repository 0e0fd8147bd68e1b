#pragma once
// The nine kinds of canvas item: plain records, told apart by dynamic cast, with no
// behaviour of their own. Each names its kind and display name once, in its constructor; the
// table of kinds (ItemKinds.h) says everything else about a kind.

#include <cstdint>
#include <memory>
#include <string>

#include "Drawlet/anchors/ScreenAnchor.h"
#include "Drawlet/canvas/ColorMemo.h"
#include "Drawlet/canvas/GroupTag.h"
#include "Drawlet/canvas/HeapText.h"
#include "Drawlet/canvas/ItemSerial.h"
#include "Drawlet/canvas/TextMatch.h"
#include "Drawlet/live/LiveSlot.h"
#include "pluginsdk/ImageWrapper.h"
#include "pluginsdk/ValueTypes.h"

// Each item carries its kind, so a frame picks the drawing for thousands of items without a
// type test per item. Set once, by the kind's own constructor.
enum class ItemKind : std::uint8_t {
    String,
    Box,
    FillBox,
    Line,
    Rect,
    FillTriangle,
    Texture,
    Tile,
    RotatedTile
};

struct CanvasItem {
    virtual ~CanvasItem() = default;
    ItemKind kind() const { return kind_; }
    // The small fields stand beside the layer, in the room its alignment leaves, so the fields a
    // kind draws from start as early in the record as they can.
    std::int32_t layer = 0; // equal to the item's index in the list while it is drawn
    bool hidden = false;    // left out of drawing, picking and dragging; the row stays, dimmed
    bool locked = false;    // drawn, but neither dragged nor nudged
    // The canvas point it keeps its offset from when the screen's size changes; None keeps pixels.
    ScreenAnchor screenAnchor = ScreenAnchor::None;
    std::string typeName; // display name of the kind, also the name addItem accepts
    // The bytes of the colour the item draws with (the marker's, for a rotated tile); not a field
    // of its own, worked out from the colour fields.
    ColorMemo drawnColor;
    LiveSlot live;     // live text, colour rules and a show condition; empty for a plain item
    GroupTag group;    // the group it moves, hides, locks and copies with; empty for none
    ItemSerial serial; // this object's own, never a copy's

  protected:
    CanvasItem(ItemKind kind, const char* kindName) : typeName(kindName), kind_(kind) {}

  private:
    ItemKind kind_;
};

struct CanvasDrawString : CanvasItem {
    static constexpr const char* kindName = "String"; // its typeName
    static constexpr ItemKind id = ItemKind::String;
    CanvasDrawString() : CanvasItem(id, kindName) {}
    Vector2 position{0, 0};
    float xScale = 8.0f;
    float yScale = 8.0f;
    bool dropShadow = false;
    bool wrapText = false;
    bool loadCvar = false; // text names a console variable whose value is shown
    float color[3] = {1.0f, 1.0f, 1.0f};
    std::int32_t opacity = 255;
    std::string displayText = "String"; // what was drawn this frame
    ShortFieldMemo shownField;          // the text field's bytes while displayText shows it
    Vector2F textSize;                  // canvas measure of displayText, this frame
    // What textSize was measured from: it is measured again only when displayText or a scale
    // changed since.
    bool textMeasured = false; // cleared whenever displayText changes
    float measuredXScale = 0.0f;
    float measuredYScale = 0.0f;
    char text[100] = "String";
};

struct CanvasDrawBox : CanvasItem {
    static constexpr const char* kindName = "Box"; // its typeName
    static constexpr ItemKind id = ItemKind::Box;
    CanvasDrawBox() : CanvasItem(id, kindName) {}
    Vector2 position{0, 0};
    Vector2 size{40, 40};
    float color[3] = {1.0f, 1.0f, 1.0f};
    std::int32_t opacity = 255;
    char name[100] = "Box";
};

struct CanvasDrawFillBox : CanvasItem {
    static constexpr const char* kindName = "Fill Box"; // its typeName
    static constexpr ItemKind id = ItemKind::FillBox;
    CanvasDrawFillBox() : CanvasItem(id, kindName) {}
    Vector2 position{0, 0};
    Vector2 size{40, 40};
    float color[3] = {1.0f, 1.0f, 1.0f};
    std::int32_t opacity = 255;
    char name[100] = "FillBox";
};

struct CanvasDrawLine : CanvasItem {
    static constexpr const char* kindName = "Line"; // its typeName
    static constexpr ItemKind id = ItemKind::Line;
    CanvasDrawLine() : CanvasItem(id, kindName) {}
    float width = 1.0f;
    Vector2 start{0, 0};
    Vector2 end{40, 40};
    float color[3] = {1.0f, 1.0f, 1.0f};
    std::int32_t opacity = 255;
    char name[100] = "Line";
};

struct CanvasDrawRect : CanvasItem {
    static constexpr const char* kindName = "Rect"; // its typeName
    static constexpr ItemKind id = ItemKind::Rect;
    CanvasDrawRect() : CanvasItem(id, kindName) {}
    Vector2 start{0, 0};
    Vector2 end{40, 40};
    float color[3] = {1.0f, 1.0f, 1.0f};
    std::int32_t opacity = 255;
    char name[100] = "Rect";
};

struct CanvasDrawFillTriangle : CanvasItem {
    static constexpr const char* kindName = "Fill triangle"; // its typeName
    static constexpr ItemKind id = ItemKind::FillTriangle;
    CanvasDrawFillTriangle() : CanvasItem(id, kindName) {}
    Vector2 p1{100, 0};
    Vector2 p2{0, 175};
    Vector2 p3{200, 175};
    float color[3] = {1.0f, 1.0f, 1.0f};
    std::int32_t opacity = 255;
    char name[100] = "FillTriangle";
};

struct CanvasDrawTexture : CanvasItem {
    static constexpr const char* kindName = "Texture"; // its typeName
    static constexpr ItemKind id = ItemKind::Texture;
    CanvasDrawTexture() : CanvasItem(id, kindName) {}
    std::shared_ptr<ImageWrapper> image; // shared with copies of the item
    Vector2 position{0, 0};
    float scale = 1.0f;
    float color[3] = {1.0f, 1.0f, 1.0f};
    std::int32_t opacity = 255;
    bool loaded = false;            // drawn only once an image was loaded
    bool dimensionsUnknown = false; // the file's header gave no size; entered by hand
    Vector2F dimensions{10.0f, 10.0f};
    HeapText<1024> texturePath; // the editor's alone, so kept out of the record
    char name[100] = "Texture";
};

struct CanvasDrawTile : CanvasItem {
    static constexpr const char* kindName = "Tile"; // its typeName
    static constexpr ItemKind id = ItemKind::Tile;
    CanvasDrawTile() : CanvasItem(id, kindName) {}
    std::shared_ptr<ImageWrapper> image;
    Vector2 position{0, 0};
    float xl = 200.0f; // size on the canvas
    float yl = 150.0f;
    float u = 0.0f; // source rectangle, texels
    float v = 0.0f;
    float ul = 300.0f;
    float vl = 200.0f;
    float color[3] = {1.0f, 1.0f, 1.0f}; // the tint; white leaves the image as it is
    std::uint32_t tileOption = 1;
    bool loaded = false;
    HeapText<1024> texturePath; // the editor's alone, so kept out of the record
    char name[100] = "Tile";
};

struct CanvasDrawRotatedTile : CanvasItem {
    static constexpr const char* kindName = "Rotated Tile"; // its typeName
    static constexpr ItemKind id = ItemKind::RotatedTile;
    CanvasDrawRotatedTile() : CanvasItem(id, kindName) {}
    std::shared_ptr<ImageWrapper> image;
    Vector2 position{0, 0};
    Rotator rotation{0, 0, 0};
    float xl = 200.0f;
    float yl = 150.0f;
    float u = 0.0f;
    float v = 0.0f;
    float ul = 300.0f;
    float vl = 200.0f;
    float anchorX = 0.0f; // pivot as a fraction of xl
    float anchorY = 0.0f; // pivot as a fraction of yl
    bool loaded = false;
    std::int32_t markerSize = 10;
    float markerColor[3] = {1.0f, 1.0f, 1.0f};
    std::int32_t markerOpacity = 255;
    bool drawMarker = true;
    // Last: the frame reads every field above, the editor alone reads these.
    HeapText<1024> texturePath;
    char name[100] = "RotatedTile";
};

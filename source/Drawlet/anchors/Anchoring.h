#pragma once
// Anchored items on a screen whose size changes: the plugin's room for them. It keeps the size
// the items stand on and moves the anchored ones (and the undo history's copies of them) when
// the canvas takes another size, holds the open layout's scaling rule, anchors items dropped by
// a drag to their nearest point, and draws the selected item's anchor.

#include <memory>
#include <vector>

#include "Drawlet/anchors/ScreenAnchor.h"
#include "pluginsdk/CanvasWrapper.h"

class Drawlet;
struct CanvasItem;

constexpr const char* anchorOnDropVariable = "drawlet_anchor_on_drop";

class Anchoring {
  public:
    explicit Anchoring(Drawlet& plugin) : plugin_(plugin) {}

    void start(); // at load: the setting

    // Every overlay frame, with the canvas's size: a new size moves the anchored items there.
    void follow(Vector2 canvasSize);
    // The items in place stand on this size (a layout just opened stands on the one it was made
    // on); the next frame moves them to the canvas's.
    void standOn(Vector2 size) { standsOn_ = size; }
    Vector2 standsOn() const { return standsOn_; }
    // Items brought back as they stood on another size (an undo) move to the one in place.
    void relay(const std::vector<std::shared_ptr<CanvasItem>>& items, Vector2 stoodOn) const;

    AnchorScaling scaling() const { return scaling_; }
    void takeScaling(AnchorScaling scaling) { scaling_ = scaling; } // a layout's, as it opens
    void chooseScaling(AnchorScaling scaling);                      // the user's: a change of the layout

    // The end of a drag by the items' bodies: each is anchored to its nearest point, unless the
    // setting is off. Reports no change itself; the drag's step takes the anchors in.
    void dropped(const std::vector<CanvasItem*>& items);
    bool anchorsOnDrop() const;
    void setAnchorsOnDrop(bool on);
    void renderSettings(); // its check box on the settings page

    // The anchor's point and a line from it to the item's matching point.
    void drawGuide(CanvasWrapper& canvas, const CanvasItem& item) const;

  private:
    Drawlet& plugin_;
    Vector2 standsOn_{0, 0}; // unknown until the first frame
    AnchorScaling scaling_ = AnchorScaling::KeepPixels;
};

#pragma once
// Runs real Dear ImGui frames without a renderer and works its widgets like a user: finds them
// by label in what the last frame drew, moves the mouse onto them, clicks, types.

#include <functional>
#include <imgui.h>
#include <string>
#include <string_view>
#include <vector>

#include "support/UiRecord.h"

class UiDriver {
  public:
    // A fresh context with its font atlas built and a 1280 x 720 display; body draws one frame.
    explicit UiDriver(std::function<void()> body);
    ~UiDriver();
    UiDriver(const UiDriver&) = delete;
    UiDriver& operator=(const UiDriver&) = delete;

    void runFrame(); // NewFrame, body, Render; the record then holds this frame
    const UiRecord& lastFrame() const { return uiRecord(); }

    // The first item of that label drawn last frame in the window scope (empty: anywhere), or null.
    // A scope names a window or popup ("Editor"), or a child as "Editor/##list", and takes in
    // the child windows below it.
    const RecordedItem* find(std::string_view label, std::string_view scope = {}) const;
    // Hovers the item, presses and releases the left button; the record then holds the frame in
    // which the click landed. Throws std::runtime_error when the item is not drawn.
    void click(std::string_view label, std::string_view scope = {}, int button = 0); // 1: the right button
    void type(std::string_view text); // characters into the focused text field, in one frame
    void pressKey(ImGuiKey key);      // down for one frame, then up for one
    void selectAllText();             // Ctrl+A in the focused text field
    // The focused text field's whole text replaced by this, let go with Enter, and a frame after.
    void replaceText(std::string_view text);

    std::vector<std::string> texts(std::string_view scope = {}) const; // shown last frame, in order

  private:
    void hover(std::string_view label, std::string_view scope);

    std::function<void()> body_;
    ImGuiContext* context_;
};

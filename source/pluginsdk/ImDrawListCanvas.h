#pragma once
// A canvas that draws into a Dear ImGui draw list (the host's background list) in canvas
// pixels. It calls only ImDrawList and ImFont methods on the list it is given: the SDK's
// own copy of Dear ImGui has no current context.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <imgui.h>
#include <string_view>

#include "pluginsdk/CanvasTarget.h"

class PLUGINSDK_API ImDrawListCanvas : public CanvasTarget {
  public:
    // Gives the texture for a decoded image that has none yet (the host uploads it and calls
    // image.setTexture(...)); returns 0 (nullptr) when it cannot.
    using TextureProvider = std::function<ImTextureID(ImageWrapper& image)>;
    explicit ImDrawListCanvas(ImDrawList* drawList, TextureProvider textures = {});

    Vector2 GetSize() override; // the list's clip rectangle: the whole display for a background list
    // Drawn with the list's font at its size times the scales (nothing unless both are above
    // 0); wrapText is not applied, as the call has no width to wrap to and GetStringSize
    // measures one unwrapped run.
    void DrawString(const std::string& text, float xScale, float yScale, bool dropShadow,
                    bool wrapText) override;
    Vector2F GetStringSize(const std::string& text, float xScale,
                           float yScale) override; // what DrawString covers
    void DrawBox(Vector2 size) override;           // one-pixel outline on the edge pixels of FillBox's area
    void FillBox(Vector2 size) override;
    void DrawLine(Vector2 start, Vector2 end, float width) override;
    void DrawRect(Vector2 start, Vector2 end) override; // outline between two opposite corners
    void FillTriangle(Vector2 p1, Vector2 p2, Vector2 p3) override;
    void DrawTexture(ImageWrapper* image, float scale) override; // whole image, tinted by the colour
    // Texels (u, v, ul, vl) of the image stretched over xl x yl; tint components clamped to 0..1.
    void DrawTile(ImageWrapper* image, float xl, float yl, float u, float v, float ul, float vl,
                  LinearColor tint, std::uint32_t tileOption, std::uint8_t blend) override;
    // As a tile, turned clockwise by the yaw (65536 per turn) about position + pivot x size.
    void DrawRotatedTile(ImageWrapper* image, Rotator rotation, float xl, float yl, float u, float v,
                         float ul, float vl, float pivotX, float pivotY) override;

  private:
    struct Texture {
        ImTextureID id; // nullptr when the image cannot be drawn yet
        float width;    // pixels
        float height;
    };
    Texture textureOf(ImageWrapper* image);
    ImTextureID provideTexture(ImageWrapper& image);
    bool hasRoomFor(std::size_t vertices) const; // false once the list's 16-bit indices run out
    void drawText(std::string_view text, ImVec2 origin, ImU32 color, float xScale, float yScale);
    void drawShadow(std::string_view text, ImVec2 at, float xScale, float yScale);
    void renderStretched(const ImFont& font, std::string_view text, ImVec2 origin, ImU32 color, float xScale,
                         float yScale);

    ImU32 tileColor(LinearColor tint);
    ImVec2 position() const { return {float(penPosition().x), float(penPosition().y)}; }

    ImDrawList* list_;
    TextureProvider textures_;
    std::array<std::uint64_t, 2> lastTintBits_{0, 0}; // the tint lastTintColor_ was converted from
    ImU32 lastTintColor_ = 0;
};

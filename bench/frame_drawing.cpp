// One overlay frame of 1,000 and of 10,000 items of every kind, drawn by the plugin onto the
// ImDrawList canvas, against the very same primitives issued straight to the draw list. The
// plugin does what a real frame does: the editor is open with a box selected and outlined, half
// of the text items show a console variable, and freeplay has a car, whose position the frame
// publishes and which moves a little every frame, so the texts bound to it change. Its own work
// per item (kind test, colour conversion, text resolution, the canvas target) should cost at
// most 0.3 of the primitives it draws: the ratio printed per size is the target, at most 1.3.
//
//   build/bench/frame_drawing   (interleaved, 20 repetitions, CPU-time medians by default)
//
// A second figure comes from frames drawn in turn by the two sides within one benchmark (see
// BM_FramesInTurn): the median over the repetitions of each repetition's ratio of CPU sums.
//
// The live-data scene: 1,000 items of which 500 are text templates of two of the game's
// variables, each with a colour rule and a condition, once with the values changing every frame
// (target <= 1.5) and once unchanged (target <= 1.3: nothing is formatted again). Frames in turn,
// each side's per-frame CPU time; the ratio of the two medians, min / median / max of 5 runs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <imgui.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "Drawlet/Drawlet.h"
#include "Drawlet/FixedText.h"
#include "Drawlet/canvas/ItemChanges.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/handles/HandleDrawing.h"
#include "Drawlet/live/LiveData.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"
#include "pluginsdk/HostRuntime.h"
#include "pluginsdk/ImDrawListCanvas.h"
#include "pluginsdk/ImageWrapper.h"

namespace {
constexpr int itemCounts[] = {1000, 10000};
constexpr int selectedItem = 1; // a box
constexpr int liveScene = -1;   // the key of the live-data scene's list
constexpr int liveItems = 1000;
const char* const carVariables[] = {"drawlet_carposx", "drawlet_carposy", "drawlet_carposz"};
constexpr std::uintptr_t imageTexture = 0x1234;
const auto atlasTexture = reinterpret_cast<ImTextureID>(std::uintptr_t{0xA71A5});

// A 4 x 4 grey RGBA PNG.
const unsigned char pngFile[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                                 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x06,
                                 0x00, 0x00, 0x00, 0xa9, 0xf1, 0x9e, 0x7e, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44,
                                 0x41, 0x54, 0x78, 0xda, 0x63, 0x68, 0x68, 0x68, 0xf8, 0x8f, 0x8c, 0x19, 0x48,
                                 0x17, 0x00, 0x00, 0x42, 0x87, 0x27, 0xf1, 0x60, 0xb6, 0xf0, 0x2e, 0x00, 0x00,
                                 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

std::shared_ptr<ImageWrapper> makeImage() {
    const std::string path = "/tmp/drawlet-frame-drawing-bench.png";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(pngFile), sizeof pngFile);
    auto image = std::make_shared<ImageWrapper>(path);
    std::remove(path.c_str());
    image->setTexture(imageTexture, nullptr);
    return image;
}

ImVec2 vec(Vector2 p) {
    return {float(p.x), float(p.y)};
}

ImU32 rgba(const float (&color)[3], std::int32_t opacity) {
    return IM_COL32(std::uint8_t(int(color[0] * 255.0f)), std::uint8_t(int(color[1] * 255.0f)),
                    std::uint8_t(int(color[2] * 255.0f)), std::uint8_t(opacity));
}

// The car's x for a frame: it moves, so the texts bound to it change, always four digits long.
Vector carAt(int frame) {
    return {float(1000 + frame % 8), -250.0f, 17.0f};
}

// The Dear ImGui frame, the loaded plugin with an item list per size, and the draw list both sides
// draw into. The plugin draws the list of the size being measured.
struct Scene {
    ImGuiContext* context = makeHeadlessImGuiContext();
    ImDrawList* list = nullptr;
    HostRuntime runtime;
    Drawlet* plugin = nullptr;
    std::shared_ptr<ImageWrapper> image = makeImage();
    std::map<int, std::vector<std::shared_ptr<CanvasItem>>> lists;
    int frame = 0;

    Scene() {
        ImGui::GetIO().Fonts->SetTexID(atlasTexture);
        // 10,000 items need more than 16-bit indices reach in one draw command.
        ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        ImGui::NewFrame();
        list = ImGui::GetBackgroundDrawList();

        plugin = loadLibraryPlugin(runtime);
        runtime.gameMode = GameMode::Freeplay;
        runtime.localCar = carAt(0);
        resetList();
        ImDrawListCanvas canvas(list);
        plugin->drawCanvas(CanvasWrapper(&canvas)); // publishes the car, which the bound texts show
        // One change for all the adds: the setup is not what is measured, and an undo step per
        // add would copy the growing list every time.
        const ItemEditScope oneChange(plugin->itemChanges);
        for (int count : itemCounts) {
            addItems(count);
            lists[count] = std::move(plugin->canvasItems);
            plugin->canvasItems.clear();
        }
        addLiveItems();
        lists[liveScene] = std::move(plugin->canvasItems);
        plugin->canvasItems.clear();
        plugin->isWindowOpen = true;
        plugin->selectedIndex = selectedItem;
    }

    int inUse = 0; // the key of the list the plugin draws
    void use(int key) {
        if (inUse == key) return;
        if (inUse != 0) lists[inUse] = std::move(plugin->canvasItems);
        plugin->canvasItems = std::move(lists[key]);
        inUse = key;
    }

    // Every other item a template of the game's speed and boost, red while the boost is low,
    // shown in freeplay while the speed reads as a number; the rest the mixed kinds as above but text.
    void addLiveItems() {
        setGameValues(0);
        LiveSettings live;
        live.templateText = true;
        ColorRule low;
        low.test = {"game_boost", Compare::Less, 50.0};
        live.colorRules = {low};
        live.showWhen.state = GameState::Freeplay;
        live.showWhen.tests = {{"game_speed", Compare::GreaterEqual, 0.0}};
        for (int i = 0; i < liveItems; ++i) {
            if (i % 2 == 1) {
                const std::size_t before = plugin->canvasItems.size();
                addItems(2 + (i / 2) % 8); // a box first, the one selected
                auto last = plugin->canvasItems.back();
                plugin->canvasItems.resize(before);
                last->layer = std::int32_t(before);
                plugin->canvasItems.push_back(last);
                continue;
            }
            plugin->addItem("String");
            auto& text = dynamic_cast<CanvasDrawString&>(*plugin->canvasItems.back());
            text.position = {(i * 37) % 1800, (i * 53) % 1000};
            text.xScale = text.yScale = 1.5f;
            writeFixedText(text.text, "Speed {game_speed:.0f} km/h {game_boost:3.0f}%");
            text.live.set(live);
        }
    }

    // The game's values for a frame: always four digits of speed and two of boost, so every
    // frame draws as many glyphs.
    void setGameValues(int at) {
        for (const auto& [name, value] :
             {std::pair<const char*, std::string>{"game_speed", std::to_string(1000 + at % 900) + ".5"},
              {"game_boost", std::to_string(10 + at % 80)}}) {
            auto variable = runtime.findVariable(name);
            if (!variable) {
                ConsoleVariable made;
                made.name = name;
                variable = runtime.registerVariable(made);
            }
            variable->value = value;
        }
    }

    // The first `count` of the mixed kinds, from the kind order's start.
    void addItems(int count) {
        const char* kinds[] = {"String",        "Box",     "Fill Box", "Line",        "Rect",
                               "Fill triangle", "Texture", "Tile",     "Rotated Tile"};
        for (int i = 0; i < count; ++i) {
            plugin->addItem(kinds[i % 9]);
            CanvasItem& item = *plugin->canvasItems.back();
            const Vector2 at{(i * 37) % 1800, (i * 53) % 1000};
            if (auto* text = dynamic_cast<CanvasDrawString*>(&item)) {
                text->position = at;
                text->xScale = text->yScale = 1.5f;
                // Every other text item shows one of the car's coordinates.
                text->loadCvar = (i / 9) % 2 == 1;
                writeFixedText(text->text, text->loadCvar ? carVariables[(i / 18) % 3] : "Score 1234");
            } else if (auto* box = dynamic_cast<CanvasDrawBox*>(&item)) {
                box->position = at;
            } else if (auto* fill = dynamic_cast<CanvasDrawFillBox*>(&item)) {
                fill->position = at;
                fill->color[1] = 0.5f;
            } else if (auto* line = dynamic_cast<CanvasDrawLine*>(&item)) {
                line->start = at;
                line->width = 2.0f;
            } else if (auto* rect = dynamic_cast<CanvasDrawRect*>(&item)) {
                rect->start = at;
            } else if (auto* texture = dynamic_cast<CanvasDrawTexture*>(&item)) {
                texture->image = image;
                texture->loaded = true;
                texture->position = at;
                texture->scale = 8.0f;
            } else if (auto* tile = dynamic_cast<CanvasDrawTile*>(&item)) {
                tile->image = image;
                tile->loaded = true;
                tile->position = at;
                tile->ul = tile->vl = 2.0f;
            } else if (auto* rotated = dynamic_cast<CanvasDrawRotatedTile*>(&item)) {
                rotated->image = image;
                rotated->loaded = true;
                rotated->position = at;
                rotated->rotation.Yaw = i * 100;
                rotated->anchorX = rotated->anchorY = 0.5f;
            }
        }
    }

    // The car moves between frames, as it does in freeplay.
    void nextFrame() { runtime.localCar = carAt(++frame); }

    // A fresh background list, as at the start of a host frame.
    void resetList() {
        list->_ResetForNewFrame();
        list->PushTextureID(atlasTexture);
        list->PushClipRectFullScreen();
    }
};

Scene& scene() {
    static Scene instance;
    return instance;
}

// One draw-list call with its arguments worked out in advance.
struct Primitive {
    enum Kind { Text, Rect, RectFilled, Line, Triangle, Image, Quad, Measure } kind;
    ImVec2 p[4];
    ImVec2 uv[4];
    ImU32 color;
    float size; // line width, or text height
    std::string text;
};

// The selected box's grips go over every item: a dark square each, then a lighter one inside.
void addGrips(std::vector<Primitive>& out, const CanvasItem& selected) {
    const HandleList grips = itemHandles(selected);
    for (const auto& [side, color] :
         {std::pair{handleSide, IM_COL32(20, 20, 20, 255)}, std::pair{handleSide - 2, IM_COL32_WHITE}}) {
        for (const HandleSpot& grip : grips) {
            const Vector2 centre = nearestPixel(grip.at);
            const ImVec2 at{float(centre.x - side / 2), float(centre.y - side / 2)};
            out.push_back(
                {Primitive::RectFilled, {at, {at.x + float(side), at.y + float(side)}}, {}, color, 0.0f, {}});
        }
    }
}

// What the plugin's items ask for, taken from their fields once, outside the timing.
std::vector<Primitive> primitivesOf(Scene& s) {
    std::vector<Primitive> out;
    for (const auto& pointer : s.plugin->canvasItems) {
        CanvasItem& item = *pointer;
        if (auto* text = dynamic_cast<CanvasDrawString*>(&item)) {
            // A live text shows what its last frame made of it, in its rule's colour.
            const LiveState* live = text->live.state();
            const std::string shown = live             ? text->displayText
                                      : text->loadCvar ? s.runtime.findVariable(text->text)->value
                                                       : std::string(text->text);
            const ColorRule* rule = live && live->rule >= 0
                                        ? &text->live.settings()->colorRules[std::size_t(live->rule)]
                                        : nullptr;
            out.push_back({Primitive::Text,
                           {vec(text->position)},
                           {},
                           rule ? rgba(rule->color, rule->opacity) : rgba(text->color, text->opacity),
                           ImGui::GetFontSize() * text->yScale,
                           shown});
        } else if (auto* box = dynamic_cast<CanvasDrawBox*>(&item)) {
            const Vector2 far{box->position.x + box->size.x, box->position.y + box->size.y};
            out.push_back({Primitive::Rect,
                           {vec(box->position), vec(far)},
                           {},
                           rgba(box->color, box->opacity),
                           0.0f,
                           {}});
            if (box->layer == s.plugin->selectedIndex) {
                const ImVec2 at{float(box->position.x - 2), float(box->position.y - 2)};
                out.push_back({Primitive::Rect,
                               {at, {at.x + float(box->size.x + 4), at.y + float(box->size.y + 4)}},
                               {},
                               IM_COL32(0, 255, 0, 255),
                               0.0f,
                               {}});
            }
        } else if (auto* fill = dynamic_cast<CanvasDrawFillBox*>(&item)) {
            out.push_back({Primitive::RectFilled,
                           {vec(fill->position),
                            vec({fill->position.x + fill->size.x, fill->position.y + fill->size.y})},
                           {},
                           rgba(fill->color, fill->opacity),
                           0.0f,
                           {}});
        } else if (auto* line = dynamic_cast<CanvasDrawLine*>(&item)) {
            out.push_back({Primitive::Line,
                           {vec(line->start), vec(line->end)},
                           {},
                           rgba(line->color, line->opacity),
                           line->width,
                           {}});
        } else if (auto* rect = dynamic_cast<CanvasDrawRect*>(&item)) {
            out.push_back({Primitive::Rect,
                           {vec(rect->start), vec(rect->end)},
                           {},
                           rgba(rect->color, rect->opacity),
                           0.0f,
                           {}});
        } else if (auto* triangle = dynamic_cast<CanvasDrawFillTriangle*>(&item)) {
            // The default corners run counter-clockwise on screen; the fill wants them clockwise.
            out.push_back({Primitive::Triangle,
                           {vec(triangle->p1), vec(triangle->p3), vec(triangle->p2)},
                           {},
                           rgba(triangle->color, triangle->opacity),
                           0.0f,
                           {}});
        } else if (auto* whole = dynamic_cast<CanvasDrawTexture*>(&item)) {
            const ImVec2 at = vec(whole->position);
            out.push_back({Primitive::Image,
                           {at, {at.x + 4.0f * whole->scale, at.y + 4.0f * whole->scale}},
                           {{0, 0}, {1, 1}},
                           rgba(whole->color, whole->opacity),
                           0.0f,
                           {}});
        } else if (auto* tile = dynamic_cast<CanvasDrawTile*>(&item)) {
            const ImVec2 at = vec(tile->position);
            out.push_back({Primitive::Image,
                           {at, {at.x + tile->xl, at.y + tile->yl}},
                           {{tile->u / 4.0f, tile->v / 4.0f},
                            {(tile->u + tile->ul) / 4.0f, (tile->v + tile->vl) / 4.0f}},
                           IM_COL32(254, 254, 254, 255),
                           0.0f,
                           {}});
        } else if (auto* rotated = dynamic_cast<CanvasDrawRotatedTile*>(&item)) {
            const ImVec2 at = vec(rotated->position);
            const ImVec2 pivot{at.x + rotated->anchorX * rotated->xl, at.y + rotated->anchorY * rotated->yl};
            const double angle = double(rotated->rotation.Yaw) * (2.0 * 3.14159265358979323846 / 65536.0);
            const float c = float(std::cos(angle));
            const float n = float(std::sin(angle));
            const auto corner = [&](float x, float y) {
                const float dx = at.x + x - pivot.x;
                const float dy = at.y + y - pivot.y;
                return ImVec2{pivot.x + dx * c - dy * n, pivot.y + dx * n + dy * c};
            };
            const ImVec2 uvMax{(rotated->u + rotated->ul) / 4.0f, (rotated->v + rotated->vl) / 4.0f};
            out.push_back({Primitive::Quad,
                           {corner(0, 0), corner(rotated->xl, 0), corner(rotated->xl, rotated->yl),
                            corner(0, rotated->yl)},
                           {{0, 0}, {uvMax.x, 0}, uvMax, {0, uvMax.y}},
                           IM_COL32_WHITE,
                           0.0f,
                           {}});
            const ImVec2 marker{std::floor(pivot.x), std::floor(pivot.y)};
            const float side = float(rotated->markerSize);
            out.push_back({Primitive::RectFilled,
                           {marker, {marker.x + side, marker.y + side}},
                           {},
                           rgba(rotated->markerColor, rotated->markerOpacity),
                           0.0f,
                           {}});
        }
    }
    addGrips(out, *s.plugin->canvasItems[std::size_t(s.plugin->selectedIndex)]);
    return out;
}

void drawStraight(ImDrawList& list, const std::vector<Primitive>& primitives) {
    const ImFont* font = ImGui::GetFont();
    const ImVec4 clip = list._CmdHeader.ClipRect;
    const auto texture = reinterpret_cast<ImTextureID>(imageTexture);
    for (const Primitive& p : primitives) {
        switch (p.kind) {
        case Primitive::Text:
            font->RenderText(&list, p.size, p.p[0], p.color, clip, p.text.data(),
                             p.text.data() + p.text.size());
            break;
        case Primitive::Rect:
            list.AddRect(p.p[0], p.p[1], p.color);
            break;
        case Primitive::RectFilled:
            list.AddRectFilled(p.p[0], p.p[1], p.color);
            break;
        case Primitive::Line:
            list.AddLine(p.p[0], p.p[1], p.color, p.size);
            break;
        case Primitive::Triangle:
            list.AddTriangleFilled(p.p[0], p.p[1], p.p[2], p.color);
            break;
        case Primitive::Image:
            list.AddImage(texture, p.p[0], p.p[1], p.uv[0], p.uv[1], p.color);
            break;
        case Primitive::Quad:
            list.AddImageQuad(texture, p.p[0], p.p[1], p.p[2], p.p[3], p.uv[0], p.uv[1], p.uv[2], p.uv[3],
                              p.color);
            break;
        case Primitive::Measure: // a GetStringSize: the canvas measures at the font's size and scales
            benchmark::DoNotOptimize(font->CalcTextSizeA(ImGui::GetFontSize(), FLT_MAX, 0.0f, p.text.data(),
                                                         p.text.data() + p.text.size()));
            break;
        }
    }
}

// The host makes a canvas for every frame.
void drawThroughPlugin(Scene& s) {
    ImDrawListCanvas canvas(s.list);
    s.plugin->drawCanvas(CanvasWrapper(&canvas));
}

void BM_DrawCanvas(benchmark::State& state) {
    Scene& s = scene();
    s.use(int(state.range(0)));
    for (auto _ : state) {
        s.resetList();
        s.nextFrame();
        drawThroughPlugin(s);
        benchmark::DoNotOptimize(s.list->VtxBuffer.Data);
    }
    state.counters["vertices"] = double(s.list->VtxBuffer.Size);
}
BENCHMARK(BM_DrawCanvas)->Arg(1000)->Arg(10000);

void BM_StraightPrimitives(benchmark::State& state) {
    Scene& s = scene();
    s.use(int(state.range(0)));
    const std::vector<Primitive> primitives = primitivesOf(s);
    for (auto _ : state) {
        s.resetList();
        drawStraight(*s.list, primitives);
        benchmark::DoNotOptimize(s.list->VtxBuffer.Data);
    }
    state.counters["vertices"] = double(s.list->VtxBuffer.Size);
}
BENCHMARK(BM_StraightPrimitives)->Arg(1000)->Arg(10000);

// The two sides frame by frame, in turns (each side first every other frame), each side's CPU
// time summed apart. A shared machine changes speed for seconds at a time, which random
// interleaving of whole repetitions only averages out; frames a few microseconds apart see the
// same machine, so the ratio of the sums varies less from run to run.
void BM_FramesInTurn(benchmark::State& state) {
    Scene& s = scene();
    s.use(int(state.range(0)));
    const std::vector<Primitive> primitives = primitivesOf(s);
    double pluginSeconds = 0.0;
    double straightSeconds = 0.0;
    bool pluginFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool plugin = (turn == 0) == pluginFirst;
            s.resetList();
            const double start = cpuSeconds();
            if (plugin) {
                s.nextFrame();
                drawThroughPlugin(s);
            } else {
                drawStraight(*s.list, primitives);
            }
            benchmark::DoNotOptimize(s.list->VtxBuffer.Data);
            (plugin ? pluginSeconds : straightSeconds) += cpuSeconds() - start;
        }
        pluginFirst = !pluginFirst;
    }
    state.counters["plugin_over_straight"] = pluginSeconds / straightSeconds;
}
BENCHMARK(BM_FramesInTurn)->Arg(1000)->Arg(10000);

// The live-data scene, frames in turn: the median of the plugin's per-frame CPU time over the
// median of the straight primitives', for one run of `frames` frames.
// With `measures`, the straight side also measures each text whose shown text changed, as the
// plugin's frame asks the canvas to (GetStringSize): a call it issues, not work of its own.
double liveRatio(Scene& s, bool changing, bool measures, int frames) {
    s.use(liveScene);
    drawThroughPlugin(s); // the straight side draws what the plugin's frame shows
    std::vector<Primitive> primitives = primitivesOf(s);
    if (measures && changing)
        for (std::size_t i = 0, count = primitives.size(); i < count; ++i)
            if (primitives[i].kind == Primitive::Text && primitives[i].text.rfind("Speed", 0) == 0)
                primitives.push_back({Primitive::Measure, {}, {}, 0, 0.0f, primitives[i].text});
    std::vector<double> plugin, straight;
    for (int frame = 0; frame < frames; ++frame) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool pluginTurn = (turn == 0) == (frame % 2 == 0);
            s.resetList();
            if (pluginTurn && changing) s.setGameValues(++s.frame); // the host's part, not timed
            const double start = threadCpuSeconds();
            if (pluginTurn)
                drawThroughPlugin(s);
            else
                drawStraight(*s.list, primitives);
            benchmark::DoNotOptimize(s.list->VtxBuffer.Data);
            (pluginTurn ? plugin : straight).push_back(threadCpuSeconds() - start);
        }
    }
    const auto median = [](std::vector<double>& times) {
        std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
        return times[times.size() / 2];
    };
    return median(plugin) / median(straight);
}

void reportLiveScene(Scene& s) {
    struct Variant {
        bool changing, measures;
        const char* name;
        const char* target;
    };
    const Variant variants[] = {
        {true, false, "changing every frame", "1.5"},
        {true, true, "changing every frame, its GetStringSize calls counted as issued", "1.5"},
        {false, false, "unchanged", "1.3"},
    };
    for (const Variant& variant : variants) {
        std::vector<double> ratios;
        for (int run = 0; run < 5; ++run)
            ratios.push_back(liveRatio(s, variant.changing, variant.measures, 400));
        std::sort(ratios.begin(), ratios.end());
        std::printf(
            "live data, %d items, 500 templates, values %s: drawCanvas / straight primitives (CPU time, "
            "medians of frames in turn) min %.2f median %.2f max %.2f (target <= %s)\n",
            liveItems, variant.name, ratios.front(), ratios[2], ratios.back(), variant.target);
    }
}

// Both sides must build the same geometry, or the comparison means nothing.
bool sameGeometry(Scene& s, int count) {
    s.use(count);
    s.resetList();
    drawThroughPlugin(s);
    const int pluginVertices = s.list->VtxBuffer.Size;
    s.resetList();
    drawStraight(*s.list, primitivesOf(s));
    if (s.list->VtxBuffer.Size == pluginVertices) return true;
    std::fprintf(stderr, "frame_drawing: at %d items the plugin built %d vertices, the straight calls %d\n",
                 count, pluginVertices, s.list->VtxBuffer.Size);
    return false;
}

} // namespace

// Prints the console table, then per size the ratio of the two CPU-time medians (steadier than
// wall time on a shared machine).
int main(int argc, char** argv) {
    std::vector<char*> args = withDefaultFlags(argc, argv);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    Scene& s = scene();
    for (int items : itemCounts)
        if (!sameGeometry(s, items)) return 1;
    if (!sameGeometry(s, liveScene)) return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int items : itemCounts) {
        const std::string size = std::to_string(items);
        const auto plugin = reporter.timesOf("BM_DrawCanvas", size);
        const auto straight = reporter.timesOf("BM_StraightPrimitives", size);
        if (plugin && straight)
            std::printf(
                "ratio drawCanvas / straight primitives at %d items (CPU time): %.2f (target <= 1.3)\n",
                items, plugin->cpu / straight->cpu);
        const auto inTurn = reporter.timesOf("BM_FramesInTurn", size);
        if (inTurn && inTurn->counters.count("plugin_over_straight"))
            std::printf("ratio drawCanvas / straight primitives at %d items, frames in turn (CPU time): %.2f "
                        "(target <= 1.3)\n",
                        items, inTurn->counters.at("plugin_over_straight"));
    }
    reportLiveScene(s);
    benchmark::Shutdown();
    return 0;
}

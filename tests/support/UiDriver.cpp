/*
 * Drives a Dear ImGui context frame by frame, with input written straight into ImGuiIO and widgets
 * located through the shared uiRecord. Each action sets input and then calls runFrame, which
 * clears the record and lets the body fill it again. Lookups therefore see only the latest frame,
 * and a frame must have drawn an item before it can be clicked.
 */
#include "support/UiDriver.h"

#include <stdexcept>

namespace {
// Dear ImGui names a child window "Parent/child_1A2B3C4D"; scopes are written "Parent/child".
std::string readableWindowName(const std::string& name) {
    // Works segment by segment: "Editor/##list_1A2B3C4D" splits at the slash, and the 15-character
    // second segment loses its last 9, giving "Editor/##list". The first segment is kept whole,
    // since only child names carry the id.
    std::string readable;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string segment = name.substr(start, end - start);
        const bool idSuffix =
            start > 0 && segment.size() > 9 && segment[segment.size() - 9] == '_' &&
            segment.find_first_not_of("0123456789ABCDEF", segment.size() - 8) == std::string::npos;
        if (idSuffix) segment.resize(segment.size() - 9);
        readable += (start > 0 ? "/" : "") + segment;
        start = end + 1;
    }
    return readable;
}

bool inScope(const std::string& window, std::string_view scope) {
    if (scope.empty()) return true;
    const std::string readable = readableWindowName(window);
    // The slash check keeps scope "Editor" from taking in "Editor2" while still accepting
    // "Editor/##list".
    return readable == scope ||
           (readable.size() > scope.size() && readable.compare(0, scope.size(), scope) == 0 &&
            readable[scope.size()] == '/');
}

ImVec2 centreOf(const RecordedItem& item) {
    return ImVec2((item.min.x + item.max.x) * 0.5f, (item.min.y + item.max.y) * 0.5f);
}
} // namespace

UiDriver::UiDriver(std::function<void()> body) : body_(std::move(body)), context_(ImGui::CreateContext()) {
    ImGuiIO& io = ImGui::GetIO();
    // With no file names, Dear ImGui neither loads nor saves window settings, so runs do not
    // affect one another.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(1280, 720);
    io.DeltaTime = 1.0f / 60.0f;
    // Each key maps to its own number, so pressKey can set KeysDown through KeyMap without a
    // platform backend.
    for (int key = 0; key < ImGuiKey_COUNT; ++key)
        io.KeyMap[key] = key;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Asking for the pixels builds the font atlas, which NewFrame requires; the pixels themselves
    // are not used.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
}

UiDriver::~UiDriver() {
    ImGui::DestroyContext(context_);
}

void UiDriver::runFrame() {
    uiRecord() = {};
    ImGui::NewFrame();
    body_();
    ImGui::Render();
}

// The pointer leads into the record and is invalid after the next runFrame.
const RecordedItem* UiDriver::find(std::string_view label, std::string_view scope) const {
    for (const RecordedItem& item : uiRecord().items)
        if (item.label == label && inScope(item.window, scope)) return &item;
    return nullptr;
}

// A window that has just appeared may still move (popups place themselves once their size is
// known), so the item is looked up again until the cursor rests on it at the start of a frame.
void UiDriver::hover(std::string_view label, std::string_view scope) {
    ImGuiIO& io = ImGui::GetIO();
    for (int attempt = 0; attempt < 3; ++attempt) {
        const RecordedItem* item = find(label, scope);
        if (item == nullptr) throw std::runtime_error("no item \"" + std::string(label) + "\" drawn");
        const ImVec2 target = centreOf(*item);
        // The first pass always moves the mouse and runs a frame, even if the cursor is already
        // there. After three moves the loop ends without an error.
        if (attempt > 0 && target.x == io.MousePos.x && target.y == io.MousePos.y) return;
        io.MousePos = target;
        runFrame();
    }
}

void UiDriver::click(std::string_view label, std::string_view scope, int button) {
    hover(label, scope);
    ImGuiIO& io = ImGui::GetIO();
    // Press and release need a frame each, because Dear ImGui detects clicks by comparing the
    // button's state between frames.
    io.MouseDown[button] = true;
    runFrame();
    io.MouseDown[button] = false;
    runFrame();
}

void UiDriver::type(std::string_view text) {
    // The cast keeps bytes above 127 from turning negative where char is signed.
    for (char c : text)
        ImGui::GetIO().AddInputCharacter(static_cast<unsigned char>(c));
    runFrame();
}

void UiDriver::selectAllText() {
    // Ctrl stays down through both of pressKey's frames and is let go only afterwards.
    ImGui::GetIO().KeyCtrl = true;
    pressKey(ImGuiKey_A);
    ImGui::GetIO().KeyCtrl = false;
}

void UiDriver::replaceText(std::string_view text) {
    // Selecting everything first makes the typed characters overwrite the old text instead of
    // adding to it.
    selectAllText();
    type(text);
    pressKey(ImGuiKey_Enter);
    runFrame();
}

void UiDriver::pressKey(ImGuiKey key) {
    ImGuiIO& io = ImGui::GetIO();
    io.KeysDown[io.KeyMap[key]] = true;
    runFrame();
    // The frame with the key up lets a later press of the same key count as a new one.
    io.KeysDown[io.KeyMap[key]] = false;
    runFrame();
}

// Returns copies, which stay valid after later frames clear the record.
std::vector<std::string> UiDriver::texts(std::string_view scope) const {
    std::vector<std::string> shown;
    for (const ShownText& text : uiRecord().texts)
        if (inScope(text.window, scope)) shown.push_back(text.text);
    return shown;
}

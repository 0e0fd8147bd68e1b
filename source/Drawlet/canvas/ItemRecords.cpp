/*
 * Copies and compares canvas items field by field with one generic routine for all kinds.
 * visitKind supplies the first item as its own kind, a dynamic_cast checks that the second
 * matches, and forEachField passes member pointers that are applied to both.
 */
#include "Drawlet/canvas/ItemRecords.h"

#include <type_traits>
#include <utility>

#include "Drawlet/canvas/ItemFields.h"

namespace {
bool fieldEqual(const Rotator& a, const Rotator& b) {
    return a.Pitch == b.Pitch && a.Yaw == b.Yaw && a.Roll == b.Roll;
}
template <class T> bool fieldEqual(const T& a, const T& b) {
    return a == b;
}
// Chosen over the general template for arrays, whose == would compare addresses instead of
// contents.
template <class T, std::size_t N> bool fieldEqual(const T (&a)[N], const T (&b)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

} // namespace

bool assignFields(CanvasItem& to, const CanvasItem& from) {
    bool assigned = false;
    visitKind(from, [&](const auto& source) {
        using Kind = std::remove_cv_t<std::remove_reference_t<decltype(source)>>;
        // Null when the kinds differ, so `assigned` stays false and `to` is untouched.
        auto* target = dynamic_cast<Kind*>(&to);
        if (target == nullptr) return;
        ItemFields<Kind>::forEachField(
            [&](const FieldInfo&, auto member) { assignField(target->*member, source.*member); });
        assigned = true;
    });
    return assigned;
}

std::shared_ptr<CanvasItem> cloneItem(const CanvasItem& item) {
    std::shared_ptr<CanvasItem> copy = makeDefaultItem(item.typeName);
    // A typeName that names no kind yields null, which callers must expect.
    if (!copy) return nullptr;
    assignFields(*copy, item);
    copy->layer = item.layer;
    return copy;
}

bool sameFields(const CanvasItem& a, const CanvasItem& b) {
    bool same = false;
    visitKind(a, [&](const auto& left) {
        using Kind = std::remove_cv_t<std::remove_reference_t<decltype(left)>>;
        const auto* right = dynamic_cast<const Kind*>(&b);
        if (right == nullptr) return;
        // Set before the walk because each field is ANDed into it; after the first mismatch, later
        // fields are visited but not compared.
        same = true;
        ItemFields<Kind>::forEachField(
            [&](const FieldInfo&, auto member) { same = same && fieldEqual(left.*member, right->*member); });
    });
    return same;
}

/*
 * Compares and copies the fields of the selected items one single value at a time. mixedValues
 * collects the addresses of the primary's values that differ in another item of its kind, and
 * spreadEdit compares the primary with its earlier state and passes on just the values that
 * changed. Both walk the fields through ItemFields and split them with forEachValue, so a point's
 * x can be mixed or spread while its y is left alone.
 */
#include "Drawlet/selection/SeveralEdits.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <type_traits>

#include "Drawlet/Drawlet.h"
#include "Drawlet/canvas/ItemFields.h"
#include "Drawlet/selection/ItemSelection.h"

namespace {
// --- the values a field is made of, each edited on its own by the panels' widgets
template <class T> bool sameValue(const T& a, const T& b) {
    return a == b;
}
// Arrays need this overload, since == on two of them would compare addresses. The comparison stops
// at the terminator, so leftover bytes behind it make no difference, and N bounds it when there is
// none.
template <std::size_t N> bool sameValue(const char (&a)[N], const char (&b)[N]) {
    return std::strncmp(a, b, N) == 0;
}

// Walks three fields of the same type in step and calls f on each matching triple. The first is
// not const, so f may write to it. A type without a branch of its own, such as a text array, is
// passed whole. The branches are chosen at compile time, as a number has no x or Pitch to name.
template <class T, class F> void forEachValue(T& a, const T& b, const T& c, F&& f) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Vector2> ||
                  std::is_same_v<std::remove_cv_t<T>, Vector2F>) {
        f(a.x, b.x, c.x);
        f(a.y, b.y, c.y);
    } else if constexpr (std::is_same_v<std::remove_cv_t<T>, Rotator>) {
        f(a.Pitch, b.Pitch, c.Pitch);
        f(a.Yaw, b.Yaw, c.Yaw);
        f(a.Roll, b.Roll, c.Roll);
    } else if constexpr (std::is_same_v<std::remove_cv_t<T>, float[3]>) {
        for (std::size_t i = 0; i < 3; ++i)
            f(a[i], b[i], c[i]);
    } else {
        f(a, b, c);
    }
}

// The others the edit reaches: every selected item but the primary.
std::vector<CanvasItem*> othersSelected(Drawlet& plugin) {
    // The pointers own nothing; they hold only as long as the canvas keeps its items.
    std::vector<CanvasItem*> others;
    for (std::int32_t index : plugin.selection->indexes())
        if (index != plugin.selectedIndex) others.push_back(plugin.canvasItems[std::size_t(index)].get());
    return others;
}

bool sharedByEveryKind(std::string_view key) {
    return key == colorField.key || key == opacityField.key;
}

// An item of another kind takes the shared values the edit changed, when it has them.
template <class Kind> void spreadShared(CanvasItem& other, const Kind& primary, const Kind& before) {
    // Two nested walks pair each shared field of the target with the primary's field of the same
    // key, since the two kinds have different members.
    visitKind(other, [&](auto& target) {
        using Target = std::remove_reference_t<decltype(target)>;
        ItemFields<Target>::forEachField([&](const FieldInfo& targetInfo, auto targetMember) {
            if (!sharedByEveryKind(targetInfo.key)) return;
            ItemFields<Kind>::forEachField([&](const FieldInfo& info, auto member) {
                using T = std::remove_reference_t<decltype(target.*targetMember)>;
                using S = std::remove_cv_t<std::remove_reference_t<decltype(primary.*member)>>;
                // The types are compared at compile time, because assigning between unlike members
                // might not compile; the key can be compared only at run time. A field with the
                // same key but another type is passed over.
                if constexpr (std::is_same_v<T, S>) {
                    if (std::string_view(info.key) != targetInfo.key) return;
                    forEachValue(target.*targetMember, primary.*member, before.*member,
                                 [](auto& to, const auto& now, const auto& was) {
                                     if (!sameValue(now, was)) assignField(to, now);
                                 });
                }
            });
        });
    });
}

// Finds how far the edit moved the primary. The result stays zero for a kind that has no Vector2
// field under the position key.
template <class Kind> Vector2 positionMove(const Kind& primary, const Kind& before) {
    Vector2 move{0, 0};
    ItemFields<Kind>::forEachField([&](const FieldInfo& info, auto member) {
        if constexpr (std::is_same_v<std::remove_cv_t<std::remove_reference_t<decltype(primary.*member)>>,
                                     Vector2>)
            if (std::string_view(info.key) == positionField.key)
                move = {(primary.*member).x - (before.*member).x, (primary.*member).y - (before.*member).y};
    });
    return move;
}
} // namespace

std::vector<const void*> mixedValues(Drawlet& plugin) {
    std::vector<const void*> mixed;
    if (!plugin.selection->several()) return mixed;
    const std::vector<CanvasItem*> others = othersSelected(plugin);
    CanvasItem& primary = *plugin.canvasItems[std::size_t(plugin.selectedIndex)];
    visitKind(primary, [&](auto& shown) {
        using Kind = std::remove_reference_t<decltype(shown)>;
        for (CanvasItem* other : others) {
            // Members of one kind mean nothing in another kind's record, and the cast below relies
            // on this test.
            if (other->kind() != Kind::id) continue;
            const Kind& same = static_cast<const Kind&>(*other);
            ItemFields<Kind>::forEachField([&](const FieldInfo&, auto member) {
                // forEachValue wants three fields, so the other item's is passed twice and its
                // second copy ignored.
                forEachValue(shown.*member, same.*member, same.*member,
                             [&](auto& value, const auto& otherValue, const auto&) {
                                 // The address lies in the primary's own record, where a widget
                                 // editing that value can find it.
                                 if (!sameValue(value, otherValue)) mixed.push_back(&value);
                             });
            });
        }
    });
    // Each value once, in order: every widget of the panel looks its value up, every frame.
    std::sort(mixed.begin(), mixed.end(), std::less<const void*>());
    // unique removes only neighbours, so it depends on the sort: when two other items differ in x,
    // its address stands here twice.
    mixed.erase(std::unique(mixed.begin(), mixed.end()), mixed.end());
    return mixed;
}

void spreadEdit(Drawlet& plugin, const CanvasItem& before) {
    if (!plugin.selection->several()) return;
    CanvasItem& primary = *plugin.canvasItems[std::size_t(plugin.selectedIndex)];
    visitKind(primary, [&](auto& edited) {
        using Kind = std::remove_reference_t<decltype(edited)>;
        // A record of another kind gives null, and then nothing is spread.
        const auto* was = dynamic_cast<const Kind*>(&before);
        if (was == nullptr) return;
        // Used only for items of another kind. If the primary's x goes from 10 to 14, an item of
        // its kind is assigned x = 14 and keeps its own y, while an item of another kind is moved
        // by 4 from where it stands.
        const Vector2 move = positionMove(edited, *was);
        for (CanvasItem* other : othersSelected(plugin)) {
            auto* same = dynamic_cast<Kind*>(other);
            if (same == nullptr) {
                spreadShared(*other, edited, *was);
                if (move.x != 0 || move.y != 0) moveItem(*other, move.x, move.y);
                continue;
            }
            ItemFields<Kind>::forEachField([&](const FieldInfo&, auto member) {
                forEachValue(same->*member, edited.*member, was->*member,
                             [](auto& to, const auto& now, const auto& then) {
                                 // The test is whether the primary's value changed, not whether
                                 // the other item differs, so values that were mixed before the
                                 // edit stay mixed unless it touched them.
                                 if (!sameValue(now, then)) assignField(to, now);
                             });
            });
        }
    });
}

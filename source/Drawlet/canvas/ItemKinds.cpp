/*
 * Carries out operations on a CanvasItem whose kind is known only at run time. Each function finds
 * the concrete kind through the helpers of ItemKinds.h and hands the work to that kind's
 * KindTraits, so the rules for areas, hits, points and grips stay with the kind. Making an item
 * goes by name instead, and listing the choices walks all the kinds.
 */
#include "Drawlet/canvas/ItemKinds.h"

#include "Drawlet/canvas/FieldRanges.h"
#include "Drawlet/canvas/ItemArena.h"
#include "Drawlet/canvas/WrappingMath.h"

std::shared_ptr<CanvasItem> makeDefaultItem(std::string_view kindName) {
    std::shared_ptr<CanvasItem> made;
    firstKind([&](auto tag) {
        using Kind = typename decltype(tag)::type;
        if (kindName != Kind::kindName) return false;
        made = allocateItem<Kind>();
        return true;
    });
    // Still null when no kind has that name.
    return made;
}

const char* const* kindChoices() {
    struct Choices {
        const char* name[kindCount] = {};
        Choices() {
            forEachKind([&](auto tag) {
                using Kind = typename decltype(tag)::type;
                // Each kind needs its own chooserPlace below kindCount: a shared place would
                // overwrite a name and leave another entry null.
                name[KindTraits<Kind>::chooserPlace] = Kind::kindName;
            });
        }
    };
    // Built on the first call and kept for the whole run, so the returned pointer stays valid.
    static const Choices choices;
    return choices.name;
}

std::optional<HitArea> itemArea(const CanvasItem& item, Vector2 canvasSize) {
    return kindValue<std::optional<HitArea>>(item, [&](const auto& kind) {
        using Kind = std::remove_cv_t<std::remove_reference_t<decltype(kind)>>;
        return KindTraits<Kind>::area(kind, canvasSize);
    });
}

bool itemHits(const CanvasItem& item, POINT point, Vector2 canvasSize) {
    return kindValue<bool>(item, [&](const auto& kind) {
        using Kind = std::remove_cv_t<std::remove_reference_t<decltype(kind)>>;
        return KindTraits<Kind>::hits(kind, point, canvasSize);
    });
}

bool itemOutlined(const CanvasItem& item) {
    return kindValue<bool>(item, [](const auto& kind) {
        return KindTraits<std::remove_cv_t<std::remove_reference_t<decltype(kind)>>>::outlined;
    });
}

void moveItem(CanvasItem& item, std::int32_t dx, std::int32_t dy) {
    visitKind(item, [&](auto& kind) {
        using Kind = std::remove_reference_t<decltype(kind)>;
        // The traits give pointers into the item itself, so writing through them moves it.
        for (Vector2* point : KindTraits<Kind>::points(kind))
            *point = offsetPoint(*point, dx, dy);
    });
}

HandleList itemHandles(const CanvasItem& item) {
    HandleList handles;
    visitKind(item, [&](const auto& kind) {
        using Kind = std::remove_cv_t<std::remove_reference_t<decltype(kind)>>;
        handles = KindTraits<Kind>::handles(kind);
    });
    return handles;
}

void pullHandle(CanvasItem& item, const CanvasItem& grabbed, HandleRole role, const HandlePull& pull) {
    // The cast below is unchecked, so both items must be of one kind; otherwise nothing changes.
    if (item.kind() != grabbed.kind()) return;
    visitKind(item, [&](auto& kind) {
        using Kind = std::remove_reference_t<decltype(kind)>;
        KindTraits<Kind>::pull(kind, static_cast<const Kind&>(grabbed), role, pull);
    });
    // A pull can carry fields past what they may hold, so the ranges are applied last.
    keepInFieldRanges(item);
}

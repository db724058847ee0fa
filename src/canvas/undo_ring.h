#pragma once

#include "packed_image.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace binimus::canvas {

// The four copies of the canvas that undo steps back through. Each copy
// remembers whose it is (the page it was taken on), so that an undo never
// brings one page's picture onto another. Which slot is written or restored
// next is the window's `UndoSlot`; the ring only keeps the copies.
template <class Owner> class UndoRing {
public:
    static constexpr int SlotCount = 4;

    void save(int slot, const QImage& image, Owner owner) {
        slots_.at(static_cast<std::size_t>(slot)) = Slot{PackedImage(image), std::move(owner)};
    }

    // The copy in the slot, when it holds one taken by this owner.
    std::optional<QImage> restore(int slot, const Owner& owner) const {
        const std::optional<Slot>& kept = slots_.at(static_cast<std::size_t>(slot));
        if (!kept || !(kept->owner == owner))
            return std::nullopt;
        return kept->copy.unpack();
    }

    std::size_t bytesHeld() const {
        std::size_t bytes = 0;
        for (const auto& kept : slots_)
            if (kept)
                bytes += kept->copy.bytesHeld();
        return bytes;
    }

private:
    struct Slot {
        PackedImage copy;
        Owner owner;
    };
    std::array<std::optional<Slot>, SlotCount> slots_;
};

// The slot after or before a slot, round the ring.
inline constexpr std::int16_t nextUndoSlot(std::int16_t slot) {
    return slot + 1 == 4 ? std::int16_t{0} : static_cast<std::int16_t>(slot + 1);
}
inline constexpr std::int16_t previousUndoSlot(std::int16_t slot) {
    return slot - 1 == -1 ? std::int16_t{3} : static_cast<std::int16_t>(slot - 1);
}

} // namespace binimus::canvas

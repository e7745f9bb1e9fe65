// A binary min-heap in an array that grows by doubling plus one and never shrinks: the route
// search's priority queue.
#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

namespace Game::GPS {

// The smallest item by operator< is at index 0, the children of i are at 2i+1 and 2i+2, and no
// child is less than its parent. Only slots below nextItemIndex hold items; T needs a default
// value because freed slots are reset to T{}.
template <typename T>
class BinaryMinHeap {
public:
    static constexpr int RootIndex = 0;
    static constexpr int StartArrayLength = 15;

    BinaryMinHeap() : itemsArray(StartArrayLength) {}

    void AddItem(const T& value) {
        // From the starting length the array goes 15, 31, 63, each the size of a heap with full
        // levels.
        if (nextItemIndex == static_cast<int>(itemsArray.size()))
            itemsArray.resize(itemsArray.size() * 2 + 1);
        int i = nextItemIndex++;
        itemsArray[static_cast<size_t>(i)] = value;
        // Only a strictly smaller item climbs, so an equal one stays below its parent.
        while (i > RootIndex) {
            const int parent = (i - 1) / 2;
            if (!(itemsArray[static_cast<size_t>(i)] < itemsArray[static_cast<size_t>(parent)]))
                break;
            std::swap(itemsArray[static_cast<size_t>(i)], itemsArray[static_cast<size_t>(parent)]);
            i = parent;
        }
    }

    T ExtractRootItem() {
        if (IsEmpty()) throw std::logic_error("The heap is empty");
        T root = itemsArray[RootIndex];
        // The last item fills the hole at the root and then sinks to its place. A sole item is
        // assigned to itself, its slot is cleared, and TrickleDown finds no child.
        itemsArray[RootIndex] = itemsArray[static_cast<size_t>(--nextItemIndex)];
        itemsArray[static_cast<size_t>(nextItemIndex)] = T{};
        TrickleDown(RootIndex);
        return root;
    }

    const T& GetRootItem() const {
        if (IsEmpty()) throw std::logic_error("The heap is empty");
        return itemsArray[RootIndex];
    }

    void BuildHeap(std::vector<T> data) {
        itemsArray = std::move(data);
        nextItemIndex = static_cast<int>(itemsArray.size());
        if (itemsArray.empty()) itemsArray.resize(StartArrayLength);
        // Runs from the last item with a child back to the root, so the subtrees below i are
        // already heaps. Five items start at index 1, whose children are 3 and 4.
        for (int i = (nextItemIndex - 2) / 2; i >= 0; --i) TrickleDown(i);
    }

    void Clear() {
        for (int i = 0; i < nextItemIndex; ++i) itemsArray[static_cast<size_t>(i)] = T{};
        nextItemIndex = 0;
    }

    int Count() const { return nextItemIndex; }
    bool IsEmpty() const { return nextItemIndex == 0; }
    // Slots of the array, filled or not.
    int Capacity() const { return static_cast<int>(itemsArray.size()); }

private:
    void TrickleDown(int i) {
        for (;;) {
            const int left = 2 * i + 1;
            if (left >= nextItemIndex) return;
            const int right = left + 1;
            int lower = right;
            if (right >= nextItemIndex ||
                itemsArray[static_cast<size_t>(left)] < itemsArray[static_cast<size_t>(right)])
                lower = left;
            if (!(itemsArray[static_cast<size_t>(lower)] < itemsArray[static_cast<size_t>(i)]))
                return;
            std::swap(itemsArray[static_cast<size_t>(i)], itemsArray[static_cast<size_t>(lower)]);
            i = lower;
        }
    }

    std::vector<T> itemsArray;
    int nextItemIndex = 0;
};

}  // namespace Game::GPS

/*
 * Scans the list in order with a case-sensitive match, so the earlier of two equal types wins.
 */
#include "game/controls/marks/MarkListBase.h"

int MarkListBase::GetIndexByType(std::string_view type) const {
    for (int i = 0; i < Count(); ++i)
        if (Item(i).markType == type) return i;
    return -1;
}

const MarkDetails* MarkListBase::GetMarkByType(std::string_view type) const {
    const int index = GetIndexByType(type);
    return index < 0 ? nullptr : &Item(index);
}

#include "content/ShippedData.h"

#include <utility>

namespace Content {

// Written at build time from the content's data files.
extern const std::pair<std::string_view, std::string_view> ShippedDataFiles[];
extern const int ShippedDataFileCount;

std::optional<std::string_view> ShippedData(std::string_view name) {
    for (int i = 0; i < ShippedDataFileCount; ++i)
        if (ShippedDataFiles[i].first == name) return ShippedDataFiles[i].second;
    return std::nullopt;
}

}  // namespace Content

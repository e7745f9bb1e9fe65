// Marks a text field whose values the editor offers from a named list of choices.
#pragma once

#include <string>
#include <utility>

class SelectiveStringAttribute {
public:
    explicit SelectiveStringAttribute(std::string validTagsContainerName)
        : ValidTagsContainerName(std::move(validTagsContainerName)) {}

    std::string ValidTagsContainerName;
};

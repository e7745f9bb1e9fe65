// Marks an operation that native code calls back; the type it names is not kept.
#pragma once

#include <typeinfo>

class MonoPInvokeCallbackAttribute {
public:
    explicit MonoPInvokeCallbackAttribute(const std::type_info&) {}
};

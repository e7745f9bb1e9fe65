// Base of the editor-authored list assets: a list of details with load and unload hooks.
#pragma once

#include <vector>

template <typename T>
class BaseListScriptable {
public:
    std::vector<T> m_Details;

    virtual ~BaseListScriptable() = default;

    // When the asset is loaded, enabled, disabled and destroyed; nothing in the base.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    T& Item(int index) { return m_Details.at(static_cast<size_t>(index)); }
    const T& Item(int index) const { return m_Details.at(static_cast<size_t>(index)); }
    T& operator[](int index) { return Item(index); }
    const T& operator[](int index) const { return Item(index); }
    int Count() const { return static_cast<int>(m_Details.size()); }
};

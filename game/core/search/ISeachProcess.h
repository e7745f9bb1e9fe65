// A search that points screen marks at what a quest task asks the player to find.
#pragma once

class ISeachProcess {
public:
    virtual ~ISeachProcess() = default;
    virtual void Initialize() = 0;
    virtual void Processing() = 0;
    virtual void Release() = 0;
};

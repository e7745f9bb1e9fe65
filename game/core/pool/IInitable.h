// Interface of pooled components: told when their object is taken from the pool and given back.
#pragma once

class IInitable {
public:
    virtual ~IInitable() = default;
    // After the taken object was placed and activated.
    virtual void Init() = 0;
    // After the returned object was deactivated.
    virtual void DeInit() = 0;
};

// The base of the schema dictionary every session carries. The dictionary itself lives in
// a higher layer (src/metadict); the session only makes it, with the factory that layer
// installs, and destroys it.
#pragma once
#include <functional>
#include <memory>

class caDictionaryBase {
public:
    virtual ~caDictionaryBase() = default;
};

using caDictionaryFactory = std::function<std::unique_ptr<caDictionaryBase>()>;

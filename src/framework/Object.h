#pragma once

namespace gsp {

// Root of every object that the script registry can hold. Kinds are told apart
// with dynamic_cast; the registry decides ownership by kind.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

} // namespace gsp

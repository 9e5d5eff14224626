#pragma once
// What GameObject, Component and Transform share: a life token that handles (Ref) watch, so a
// handle reads as missing once its target is destroyed.
#include <memory>

namespace longshot {

template <class T>
class Ref;

class Object {
public:
    Object() : life_(std::make_shared<char>()) {}
    // A copy is a new object: it gets a life of its own.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

protected:
    // For parts that live and die with another object (a Transform with its GameObject).
    explicit Object(std::shared_ptr<char> sharedLife) : life_(std::move(sharedLife)) {}
    static std::shared_ptr<char> LifeOf(const Object& other) { return other.life_; }

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<char> life_;
};

}  // namespace longshot

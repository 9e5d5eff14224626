/*
 * Keeps the tree of transforms and converts between local and world values. Only local values are
 * stored: world reads climb through the parents on each call, so there is no cache to go stale.
 * World setters turn their value into the parent's space and end in the local setters, which store
 * it and mark the whole subtree as changed. Reparenting reads the world values first, relinks the
 * tree and then writes them back through the same setters.
 */
#include "platform/engine/EngineState.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace longshot {

namespace {

// A parent scaled to 0 on an axis gives a local scale of 0 there instead of infinity or NaN.
float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

}  // namespace

// Shares the owner's life token, so a handle to the transform reads missing together with its
// object.
Transform::Transform(GameObject& owner) : Object(LifeOf(owner)), owner_(owner) {}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make every walk up the parents endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) return;
    // Read before Detach, while the old parent still counts in these values.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    Detach();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        // Divides out the new parent's scale: a world scale of 2 under a parent of scale 4 becomes
        // 0.5 locally.
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one;
        localScale_ = {SafeDivide(worldScale.x, parentScale.x),
                       SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    // Needed when worldPositionStays is false: no setter has run then, yet the world values may
    // differ under the new parent.
    MarkChanged();
    // Comes after the relinking, because being active in the hierarchy depends on the new
    // ancestors.
    owner_.engine().state().RefreshActive(owner_);
}

void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Keeps the order of the remaining siblings, on which GetChild and Find rely.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->parent_) at = at->parent_;
    return *at;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// For "A/B" the first turn finds A and cuts the path to "B", and the second returns B. There is no
// going back: if the first A has no B, a second A is not tried. Children being destroyed are
// skipped, so a replacement of the same name is found.
Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* at = this;
    while (at) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_)
            if (!child->owner_.isBeingDestroyed() && child->owner_.name == step) {
                next = child;
                break;
            }
        if (slash == std::string_view::npos) return const_cast<Transform*>(next);
        at = next;
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent_)
        if (at == &ancestor) return true;
    return false;
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Normalized on each store, so that rounding in repeated turns does not build up and spoil the
    // unit length.
    localRotation_ = glm::normalize(glm::quat(rotation));
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkChanged();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // Takes the parent's turn off: for a world yaw of 120 degrees under a parent yawed by 90, the
    // local yaw is 30.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetRotation(rotation);
    SetPosition(position);
}

void Transform::Translate(const Vector3& v, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(v) : v));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // The order of the product picks the axes: a turn on the right acts about the transform's
        // own axes, one on the left about the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 direction = worldPoint - position();
    // Below this Vector3::normalized gives zero, and LookRotation would have no direction.
    if (direction.sqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Applied from right to left: scale, rotation, then translation. With no rotation, scale 2 and
    // position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3(localPosition_)) *
                      glm::mat4_cast(glm::quat(localRotation_)) *
                      glm::scale(glm::mat4(1.0f), glm::vec3(localScale_));
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // The 1 in w lets the translation take part; a direction goes through rotation() instead.
    return Vector3(glm::vec3(localToWorldMatrix() * glm::vec4(glm::vec3(local), 1.0f)));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // The matrix is built and inverted on each call, so keep the inverse when converting many
    // points.
    return Vector3(
        glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(glm::vec3(world), 1.0f)));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}

void Transform::MarkChanged() {
    hasChanged_ = true;
    // Descendants move with this transform though their local values stay the same, so they are
    // marked too. The cost grows with the size of the subtree.
    for (Transform* child : children_) child->MarkChanged();
}

}  // namespace longshot

#include "framework/MorUpdateLoop.h"

#include <algorithm>

#include "framework/MorTypeName.h"

namespace Morva {

// A member and its stack of sequences: the sequence it supplied at the bottom, above it the
// nested sequences that are running, the innermost on top. Nested sequences live in their
// parents' frames; only the bottom one is owned here.
struct MorUpdateLoop::Member {
    IMember* member = nullptr;
    int order = 0;
    stage::Sequence root;
    std::vector<stage::Sequence*> nested;

    bool Empty() const { return !root.IsValid(); }
    stage::Sequence& Top() { return nested.empty() ? root : *nested.back(); }
    void Pop() {
        if (!nested.empty()) {
            nested.pop_back();
        } else {
            root = {};
        }
    }
};

std::string MorUpdateLoop::IMember::ToString() const {
    return MorTypeName(typeid(*this));
}

MorUpdateLoop::MorUpdateLoop() = default;
MorUpdateLoop::~MorUpdateLoop() = default;

void MorUpdateLoop::Add(IMember& member, int order) {
    const auto position = std::find_if(members_.begin(), members_.end(),
                                       [order](const auto& m) { return m->order > order; });
    auto added = std::make_unique<Member>();
    added->member = &member;
    added->order = order;
    members_.insert(position, std::move(added));
}

void MorUpdateLoop::Update(float deltaTime) {
    deltaTime_ = deltaTime;
    for (size_t i = 0; i < members_.size(); ++i) {
        Step(i);
    }
}

// Members are held by pointer: a member's sequence may add members to the loop while it runs.
void MorUpdateLoop::Step(size_t index) {
    Member& m = *members_[index];
    if (m.Empty()) {
        m.root = m.member->Update(*this);
    }
    if (stage::Sequence* nested = m.Top().NestedSequence()) {
        m.nested.push_back(nested);
    }
    if (m.Top().MoveNext()) {
        return;
    }
    m.Pop();
    if (m.Empty()) {
        m.root = m.member->Update(*this);
    }
    if (!m.Top().MoveNext()) {
        m.Pop();
    }
}

stage::Sequence MorUpdateLoop::WaitForSeconds(float time) {
    float timer = time;
    while (timer >= 0.0f) {
        co_await stage::NextFrame{};
        timer -= deltaTime_;
    }
}

std::string MorUpdateLoop::DebugOrder() const {
    std::string text;
    for (const auto& m : members_) {
        text += m->member->ToString() + "\n";
    }
    return text;
}

}  // namespace Morva

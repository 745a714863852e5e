/*
 * Fills the timeline of a sequence tween with child tweens and callbacks, each stored with its
 * start time, and stretches the duration to cover them. Append, Join and Insert differ only in the
 * start time they pass to Place, which checks the child and takes it over. A refused call changes
 * nothing and still returns the sequence, so a chain carries on.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/log/Debug.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

using detail::Tween;

Sequence::Sequence(const TweenHandle& handle) {
    Tween* t = handle.get();
    if (t && !t->isSequence) Debug::LogWarning("Sequence: a tween that is not a sequence gives an empty one");
    if (t && t->isSequence) {
        slot_ = t->slot;
        generation_ = t->generation;
    }
}

Tween* Sequence::Editable(const char* what) const {
    Tween* s = get();
    if (!s) return nullptr;
    // Tween::Begin sets this once the delay has run out, so a sequence still waiting in its delay
    // can be edited.
    if (s->started) {
        Debug::LogWarning(std::string("Sequence: ") + what + " ignored; the sequence has already started");
        return nullptr;
    }
    return s;
}

Sequence& Sequence::Place(float time, const TweenHandle& tween, const char* what) {
    Tween* s = Editable(what);
    if (!s) return *this;
    Tween* t = tween.get();
    if (!t || t == s || t->parent || t->started || t->system != s->system) {
        Debug::LogWarning(std::string("Sequence: ") + what +
                          " takes a live tween of the same world that has not started and is in no sequence");
        return *this;
    }
    // Placing an enclosing sequence inside its own descendant would close the parent chain into a
    // ring, and walks up that chain would not end.
    for (Tween* p = s->parent; p; p = p->parent)
        if (p == t) return *this;
    if (t->loops < 0) {
        Debug::LogWarning("Sequence: endless loops inside a sequence play once");
        t->loops = 1;
    }
    time = std::max(time, 0.0f);
    t->parent = s;
    t->playing = true;
    s->items.push_back({time, t, nullptr});
    // Only tweens move this mark, so Join after a callback still lines up with the last tween.
    s->lastInsert = time;
    s->system->Adopted();
    // Inserting a 0.2 s tween at 0.1 into a 0.15 s timeline makes it 0.3 s long.
    s->duration = std::max(s->duration, time + t->FullDuration());
    return *this;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    Tween* s = get();
    return Place(s ? s->duration : 0.0f, tween, "Append");
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    Tween* s = get();
    return Place(s ? s->lastInsert : 0.0f, tween, "Join");
}

Sequence& Sequence::Insert(float time, const TweenHandle& tween) { return Place(time, tween, "Insert"); }

Sequence& Sequence::AppendInterval(float seconds) {
    if (Tween* s = Editable("AppendInterval")) s->duration += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Tween* s = Editable("PrependInterval");
    if (!s) return *this;
    seconds = std::max(seconds, 0.0f);
    for (auto& item : s->items) item.start += seconds;
    // Shifted with the items, so that a following Join still meets the last tween.
    s->lastInsert += seconds;
    s->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Tween* s = get();
    return InsertCallback(s ? s->duration : 0.0f, std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    Tween* s = Editable("InsertCallback");
    if (!s) return *this;
    time = std::max(time, 0.0f);
    s->items.push_back({time, nullptr, std::move(callback)});
    // A callback placed past the end lengthens the timeline; otherwise it would not be reached.
    s->duration = std::max(s->duration, time);
    return *this;
}

}  // namespace engine

#pragma once
// State that belongs to one engine and lives as long as it does (the touch list, the UI event
// system, the render settings) without a global: it sits as a component on a hidden template
// object of that engine, kept across scene loads. Templates are never active, so the holder is
// never found by name, woken, updated or listed among active objects.
#include "platform/engine/Engine.h"

namespace longshot {

// The engine's one T, made on first use (then attached(T&) runs once, to add its frame hooks);
// T is a Component with a public default constructor that needs no Awake. It walks the engine's
// objects: where speed matters, look it up once and keep a Ref.
template <class T, class Attached> T& EngineService(Engine& engine, const char* holderName, Attached attached) {
    for (const auto& object : engine.objects())
        if (!object->isBeingDestroyed() && !object->activeInHierarchy() && object->name == holderName)
            if (T* found = object->GetComponent<T>()) return *found;
    GameObject* holder = engine.CreateTemplate(holderName);
    DontDestroyOnLoad(holder);
    T& made = *holder->AddComponent<T>();
    attached(made);
    return made;
}

template <class T> T& EngineService(Engine& engine, const char* holderName) {
    return EngineService<T>(engine, holderName, [](T&) {});
}

} // namespace longshot

#pragma once
// The queue both page hosts run (the popup host and the tips-box host): one page at a time, the
// waiting kinds first in first out (duplicates allowed, no priority, no limit, no withdrawal), and
// only the current kind's closed notice moves it on. A kind without a template is dropped with a
// warning when it is asked for and when its turn comes, so one missing page never stalls the rest.
//
// The host supplies what differs: where its current kind lives, the template of a kind, and how a
// kind is named in the logs. It shows and hides itself around the queue.

#include <deque>
#include <functional>
#include <string>

#include "engine/assets/Template.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"

namespace zandrove {

template <class Kind>
class PageQueue {
  public:
    struct Host {
        Kind& current;
        std::function<engine::Template(Kind)> templateOf;
        std::function<std::string(Kind)> nameOf;
        engine::GameObject* hostObject;
        engine::Transform* box;
        const char* what;  // "popBox", "tipsBox"
    };

    std::deque<Kind> waiting;
    engine::Ref<engine::GameObject> curObject;

    void Open(const Host& host, Kind kind) {
        if (!HasTemplate(host, kind)) return;
        if (host.current != Kind::none) {
            waiting.push_back(kind);
            return;
        }
        host.hostObject->SetActive(true);
        Show(host, kind);
    }

    // Logs both kinds; true when `kind` is the one showing (the caller then closes its page).
    bool IsCloseForCurrent(const Host& host, Kind kind) const {
        engine::Debug::Log("close " + std::string(host.what) + ": " + host.nameOf(kind));
        engine::Debug::Log("close " + std::string(host.what) + ": " + host.nameOf(host.current));
        return kind == host.current;
    }

    void Closed(const Host& host, Kind kind) {
        if (kind != host.current) return;
        while (!waiting.empty()) {
            const Kind next = waiting.front();
            waiting.pop_front();
            if (HasTemplate(host, next)) {
                Show(host, next);
                return;
            }
        }
        host.current = Kind::none;
        curObject = {};
        host.hostObject->SetActive(false);
    }

  private:
    bool HasTemplate(const Host& host, Kind kind) const {
        if (host.templateOf(kind)) return true;
        engine::Debug::LogWarning(std::string(host.what) + ": no page for kind " + host.nameOf(kind) +
                                  "; the request is dropped");
        return false;
    }

    void Show(const Host& host, Kind kind) {
        host.current = kind;
        curObject = engine::Ref<engine::GameObject>(engine::Instantiate(host.templateOf(kind), host.box));
    }
};

}  // namespace zandrove

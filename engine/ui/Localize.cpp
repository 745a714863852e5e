/*
 * Looks a term up in the world's LocalizationService and puts the result into the Text or TextMesh
 * of the same object. The setters, enabling and the language listener all lead to OnLocalize,
 * which does the lookup and the writing. shown_ ties them together: it is set after a write and
 * cleared by a new term, new arguments or disabling, so the setters return early only while the
 * text is current. The listener is held from OnEnable until OnDisable or destruction.
 */
#include "engine/ui/Localize.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/TextMesh.h"
#include "engine/text/Format.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"

namespace engine {

Localize::~Localize() {
    if (gameObject()) StopListening();
}

void Localize::SetTerm(std::string_view term) {
    if (term == term_ && shown_) return;
    term_.assign(term);
    // Cleared first because OnLocalize may return without writing; setting the same term again
    // then gets another try.
    shown_ = false;
    if (isActiveAndEnabled())
        OnLocalize();
    else
        MakeRoomForTranslation();
}

void Localize::MakeRoomForTranslation() {
    // With arguments the final length cannot be told from the translation alone.
    if (term_.empty() || !args_.empty()) return;
    const auto* service = world().Find<LocalizationService>();
    if (!service) return;
    const std::string* found = service->terms().Find(term_);
    // An unknown term is shown as itself, so its own length is what counts.
    const size_t bytes = found ? found->size() : term_.size();
    if (Text* text = GetComponent<Text>())
        text->ReserveText(bytes);
    else if (TextMesh* mesh = GetComponent<TextMesh>())
        mesh->ReserveText(bytes);
}

void Localize::SetFormatArgs(std::vector<std::string> args) {
    if (args == args_ && shown_) return;
    args_ = std::move(args);
    shown_ = false;
    if (isActiveAndEnabled()) OnLocalize();
}

void Localize::OnEnable() {
    if (listener_ == 0) {
        // The callback holds a handle instead of a raw pointer, so it can check that the component
        // still exists when the language changes.
        Ref<Localize> self(this);
        listener_ = world().Get<LocalizationService>().terms().AddLanguageChangedListener([self] {
            if (Localize* l = self.get()) l->OnLocalize();
        });
    }
    OnLocalize();
}

void Localize::OnDisable() {
    StopListening();
    // The language may change while disabled; show afresh on the next enable or set.
    shown_ = false;
}

void Localize::StopListening() {
    if (listener_ == 0) return;
    // The service may be absent, and then there is nothing to unregister from; the handle is
    // zeroed either way so that OnEnable can register again.
    if (auto* service = world().Find<LocalizationService>()) service->terms().RemoveListener(listener_);
    listener_ = 0;
}

void Localize::OnLocalize() {
    if (term_.empty()) return;
    Text* text = GetComponent<Text>();
    TextMesh* mesh = text ? nullptr : GetComponent<TextMesh>();
    if (!text && !mesh) {
        if (!warnedNoText_)
            Debug::LogWarning("Localize on '" + std::string(name()) + "' has no Text to show '" + term_ +
                              "'");
        warnedNoText_ = true;
        return;
    }
    // A term nobody knows shows as itself.
    const std::string* found = world().Get<LocalizationService>().terms().Find(term_);
    // A view on the service's string or on term_, so the path without arguments makes no copy
    // here.
    const std::string_view translated = found ? std::string_view(*found) : std::string_view(term_);
    if (args_.empty()) {
        // Assigned into the text's own string: a kept popup shown again takes no new storage.
        if (text)
            text->AssignText(translated);
        else
            mesh->AssignText(translated);
    } else {
        std::vector<FormatArg> list;
        list.reserve(args_.size());
        for (const auto& a : args_) list.emplace_back(a);
        std::string shown = FormatArgs(std::string(translated), list);
        if (text)
            text->SetText(std::move(shown));
        else
            mesh->SetText(std::move(shown));
    }
    shown_ = true;
}

}  // namespace engine

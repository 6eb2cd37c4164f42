// The sign catalogue of every edition (class significadobrasil): a category
// menu, four panels of sign buttons and an overlay with one sign's picture and
// caption. It holds one operation per catalogue entry of every edition, made
// from the catalogue tables, so each screen's layout binds its own signs.
#pragma once

#include <string_view>

#include "content/content_library.hpp"
#include "platform/component.hpp"

namespace engine {

class SignCatalogue : public platform::Component {
public:
    static constexpr std::string_view kClassName = "significadobrasil";

    // One sign operation per catalogue entry of the library, which must outlive the component.
    explicit SignCatalogue(const content::ContentLibrary& library);

    void voltarbotoes();
    void btregulamentacao();
    void btadvertencia();
    void btauxiliar();
    void btturismo();
    void btvoltar();
    // What every sign operation runs, with its own entry.
    void showSign(const content::CatalogueEntry& entry);

private:
    void bind(platform::Binder& b) override;
    // Shows the menu or one panel alone, in the order menu, regulatory, warning, auxiliary, tourist.
    void showOnly(const platform::Object* shown);

    platform::Object* placa_ = nullptr;
    platform::Object* significado_ = nullptr;
    platform::Object* voltar_ = nullptr;
    platform::Object* regulamentacao_ = nullptr;
    platform::Object* advertencia_ = nullptr;
    platform::Object* auxiliar_ = nullptr;
    platform::Object* turismo_ = nullptr;
    platform::Object* botoes_ = nullptr;
    platform::Object* aparecer_ = nullptr;
};

}  // namespace engine

// The sign catalogue screens, "significado" + country word: a category menu,
// one panel per category with a scrolling grid of sign buttons, and an overlay
// that shows one sign. Every sign button comes from the edition's catalogue.
#include <string>
#include <string_view>
#include <vector>

#include "content/content_library.hpp"
#include "layouts/app_registries.hpp"
#include "layouts/widgets.hpp"

namespace layouts {

namespace {

using content::CatalogueEntry;
using CatalogueTexts = decltype(content::EditionTexts::catalogue);

// The four panels in the order the category operations set them.
struct PanelSpec {
    const char* panel;      // the panel's object and field name
    const char* operation;  // the menu button that shows it
};
constexpr PanelSpec kPanels[] = {
    {"regulamentacao", "btregulamentacao"},
    {"advertencia", "btadvertencia"},
    {"auxiliar", "btauxiliar"},
    {"turismo", "btturismo"},
};

constexpr const char* kCatalogue = "significadobrasil";
constexpr const char* kRouter = "carregatela";

// Sign grid: four columns of buttons, each a picture over its SignKey.
constexpr float kMargin = 20;
constexpr float kCellW = 170, kCellH = 215;
constexpr float kButtonW = 160, kButtonH = 200;
constexpr float kBannerStrip = 100;  // the top strip is left to the banner ad
constexpr float kHeaderH = 110;
constexpr float kTop = kBannerStrip + kHeaderH + 10;  // below the header

LayoutNode signButton(const CatalogueEntry& e, int index) {
    float x = kMargin + static_cast<float>(index % 4) * kCellW + (kCellW - kButtonW) / 2;
    float y = 10 + static_cast<float>(index / 4) * kCellH;
    LayoutNode b = button(e.op, {x, y, kButtonW, kButtonH}, e.op, "", palette::white, kCatalogue);
    b.add(sprite(e.op + "Placa", {15, 8, 130, 130}, e.sign));
    b.add(label(e.op + "Texto", {0, 146, kButtonW, 46}, e.sign, 26, palette::text));
    return b;
}

LayoutNode categoryPanel(const PanelSpec& entry, const std::string& caption, const CatalogueTexts& texts,
                         const std::vector<const CatalogueEntry*>& entries) {
    LayoutNode p = panel(entry.panel, {0, kTop, kWidth, kHeight - kTop}, palette::clear, false);
    p.add(button("voltarbotoes", {kMargin, 10, 200, 90}, "voltarbotoes", texts.back, palette::button, kCatalogue));
    p.add(label(std::string(entry.panel) + "Titulo", {240, 10, 460, 90}, caption, 36, palette::header));
    LayoutNode grid = scrollPanel(std::string(entry.panel) + "Lista", {0, 120, kWidth, kHeight - kTop - 120});
    for (size_t i = 0; i < entries.size(); ++i) grid.add(signButton(*entries[i], static_cast<int>(i)));
    p.add(std::move(grid));
    return p;
}

// Above everything: takes every tap so nothing under it reacts while a sign is shown.
LayoutNode overlay(const CatalogueTexts& texts) {
    LayoutNode a = panel("aparecer", {0, 0, kWidth, kHeight}, palette::overlay, false);
    a.blocksTaps = true;
    LayoutNode& card = a.add(panel("cartao", {50, 220, 620, 840}, palette::white));
    card.add(sprite("placa", {110, 30, 400, 400}));
    card.add(label("significado", {30, 450, 560, 230}, "", 38, palette::text));
    LayoutNode back = button("voltar", {160, 700, 300, 100}, "btvoltar", texts.back, palette::button, kCatalogue);
    back.active = false;
    card.add(std::move(back));
    return a;
}

platform::Layout catalogueLayout(const std::string& screen, const CatalogueTexts& texts,
                                 const std::vector<CatalogueEntry>* catalogue) {
    LayoutNode root = screenRoot();
    root.components.push_back(component(kRouter));
    root.components.push_back(component(kCatalogue, {{"placa", "placa"},
                                                     {"significado", "significado"},
                                                     {"voltar", "voltar"},
                                                     {"regulamentacao", "regulamentacao"},
                                                     {"advertencia", "advertencia"},
                                                     {"auxiliar", "auxiliar"},
                                                     {"turismo", "turismo"},
                                                     {"botoes", "botoes"},
                                                     {"aparecer", "aparecer"}}));

    root.add(panel("cabecalho", {0, kBannerStrip, kWidth, kHeaderH}, palette::header));
    root.add(button("menu", {kMargin, kBannerStrip + 15, 160, 80}, "menu", texts.menu, palette::button, kRouter));
    root.add(label("titulo", {190, kBannerStrip + 15, 510, 80}, texts.title, 38, palette::white));

    // Entries by panel, in catalogue order.
    std::vector<const CatalogueEntry*> byPanel[4];
    if (catalogue)
        for (const CatalogueEntry& e : *catalogue)
            for (size_t p = 0; p < 4; ++p)
                if (e.panel == kPanels[p].panel) byPanel[p].push_back(&e);

    // The menu offers only the categories this edition has; all four panels
    // are there, so the category operations always find them.
    LayoutNode& menu = root.add(panel("botoes", {0, kTop, kWidth, kHeight - kTop}));
    float y = 40;
    for (size_t p = 0; p < 4; ++p) {
        if (byPanel[p].empty()) continue;
        menu.add(button(kPanels[p].operation, {80, y, 560, 140}, kPanels[p].operation, texts.categories[p],
                        palette::button, kCatalogue));
        y += 180;
    }
    for (size_t p = 0; p < 4; ++p) root.add(categoryPanel(kPanels[p], texts.categories[p], texts, byPanel[p]));
    root.add(overlay(texts));
    return {screen, std::move(root)};
}

}  // namespace

void addCatalogueLayouts(platform::LayoutRegistry& registry, const content::ContentLibrary& library) {
    for (const content::Edition& e : library.editions()) {
        auto screen = e.screen(content::ScreenColumn::catalogue);
        if (!screen) continue;
        std::string name(*screen);
        registry.add(name, [name, &e, &library] { return catalogueLayout(name, e.texts.catalogue, library.catalogue(e.folder)); });
    }
}

}  // namespace layouts

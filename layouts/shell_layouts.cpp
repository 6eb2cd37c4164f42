// The shell's screens: the splash, the main menu and the eight category
// choices, filled from the edition table and the quiz table.
#include <string>
#include <string_view>

#include "content/content_library.hpp"
#include "layouts/app_registries.hpp"
#include "layouts/star_layouts.hpp"
#include "layouts/widgets.hpp"
#include "shell/screen_router.hpp"

namespace layouts {

namespace {

using content::SignCategory;
using platform::AnimationState;
using platform::Layout;
using platform::ObjectKind;
using content::Edition;
using content::ScreenColumn;

// The splash picture changes to its second frame after this long; the menu follows 3 s later.
constexpr double kSplashFirstFrameSeconds = 1.5;

// A standard banner sits at the top right; nothing there may need a tap.
constexpr float kBannerStripHeight = 130;

// Room right of each category button for the three stars of its row.
constexpr float kStarSpace = 200;

struct CategoryRow {
    SignCategory category;
    const char* row;        // the row panel, named by the category's class-name stem
    const char* operation;  // the router operation, which names the button
};

constexpr CategoryRow kCategoryRows[] = {
    {SignCategory::regulatory, "linhaRegulamentacao", "quizregula"},
    {SignCategory::warning, "linhaAdvertencia", "quizadver"},
    {SignCategory::auxiliary, "linhaAuxiliar", "quizauxiliar"},
    {SignCategory::tourist, "linhaTurismo", "quizturismo"},
};

LayoutNode animation(std::string name, Rect rect, std::vector<AnimationState> states) {
    LayoutNode n;
    n.name = std::move(name);
    n.kind = ObjectKind::animation;
    n.rect = rect;
    n.states = std::move(states);
    return n;
}

// The music keeper: a looping sound that plays from creation, kept across loads.
LayoutNode musicKeeper() {
    LayoutNode n = sound("musica", "musica", true, true);
    n.components.push_back(component("Audio"));
    return n;
}

// A main-menu button that pulses gently.
LayoutNode pulsingButton(std::string name, float y, std::string caption) {
    LayoutNode n = button(name, {110, y, 500, 120}, name, std::move(caption));
    n.components.push_back(component("scale", {}, {{"maxSize", "1.08"}, {"growFactor", "0.16"}, {"waitTime", "0.3"}}));
    return n;
}

Layout splashLayout() {
    Layout l{"splash", screenRoot(palette::white)};
    l.root.components.push_back(component("splash", {{"splashanim", "splashanim"}}));
    l.root.components.push_back(component("Appid"));
    l.root.add(animation("splashanim", {0, 0, kWidth, kHeight},
                         {{"splash1", "splash1", kSplashFirstFrameSeconds}, {"splash2", "splash2", 0}}));
    return l;
}

LayoutNode flagPanel(const content::ContentLibrary& library) {
    LayoutNode overlay = panel("botoes", {0, 0, kWidth, kHeight}, palette::overlay, false);
    overlay.blocksTaps = true;  // the menu behind it takes no taps while it is open
    LayoutNode& box = overlay.add(panel("botoesCaixa", {40, 130, 640, 1060}, palette::white));
    box.blocksTaps = true;
    box.add(label("botoesTitulo", {20, 20, 600, 80}, "Choose your country", 40, palette::header));
    int i = 0;
    for (const Edition& e : library.editions()) {
        float x = i % 2 == 0 ? 20.0f : 340.0f, y = 110.0f + static_cast<float>(i / 2) * 200.0f;
        LayoutNode flag = button(std::string(e.flagButton), {x, y, 280, 190}, std::string(e.flagButton), "",
                                 palette::background);
        flag.add(sprite(std::string(e.flagPicture), {40, 12, 200, 133}, std::string(e.countryWord)));
        flag.add(label(std::string(e.flagButton) + "Texto", {0, 146, 280, 44}, e.flagCaption, 30));
        box.add(std::move(flag));
        ++i;
    }
    box.add(button("btvoltar", {170, 940, 300, 90}, "btvoltar", "Back"));
    return overlay;
}

Layout menuLayout(const content::ContentLibrary& library) {
    Layout l{"menu", screenRoot()};
    // First in layout order, so a mapped device language is stored before the
    // menu's first frame step would store the default edition.
    l.root.components.push_back(component("linguasistema"));
    ComponentSpec menu = component("linguagem", {{"btpais", "btpais"}, {"botoes", "botoes"}, {"btmute", "btmute"}},
                                   {{"mutado", "sound_off"}, {"desmutado", "sound_on"}});
    for (const Edition& e : library.editions()) menu.values[e.flagPicture] = e.countryWord;
    l.root.components.push_back(std::move(menu));
    l.root.components.push_back(component("carregatela"));
    l.root.components.push_back(component("Banner"));

    l.root.add(musicKeeper());

    LayoutNode mute = button("btmutar", {30, 20, 110, 110}, "btmutar", "", palette::clear);
    mute.add(sprite("btmute", {5, 5, 100, 100}));
    l.root.add(std::move(mute));

    l.root.add(label("titulo", {40, kBannerStripHeight + 20, 640, 100}, "Traffic Signs", 56, palette::header));
    LayoutNode country = button("botoespaises", {235, 290, 250, 200}, "botoespaises", "", palette::clear);
    country.add(sprite("btpais", {0, 0, 250, 167}));
    country.add(label("botoespaisesTexto", {0, 168, 250, 32}, "Change country", 24, palette::text));
    l.root.add(std::move(country));

    l.root.add(pulsingButton("escolheplaca", 560, "Quiz"));
    l.root.add(pulsingButton("teste", 720, "Exam"));
    l.root.add(pulsingButton("significadobrasil", 880, "Sign meanings"));
    l.root.add(button("btsair", {210, 1080, 300, 100}, "btsair", "Quit", palette::header));

    l.root.add(flagPanel(library));
    return l;
}

Layout categoryChoiceLayout(const Edition& e, const content::ContentLibrary& library) {
    const auto& texts = e.texts.categoryChoice;
    Layout l{std::string(*e.screen(ScreenColumn::categoryChoice)), screenRoot()};
    l.root.components.push_back(component("carregatela"));
    l.root.components.push_back(component("Banner"));

    l.root.add(sprite("bandeira", {30, 20, 150, 100}, std::string(e.countryWord)));
    l.root.add(label("titulo", {40, kBannerStripHeight + 30, 640, 90}, texts.title, 48, palette::header));

    float y = 300;
    for (size_t i = 0; i < std::size(kCategoryRows); ++i) {
        const CategoryRow& row = kCategoryRows[i];
        // A button only for the quizzes the edition has: USA has no tourist quiz.
        if (!library.categoryVariant(e.folder, row.category)) continue;
        LayoutNode line = panel(row.row, {40, y, 640, 150});
        line.add(button(row.operation, {0, 0, 640 - kStarSpace, 150}, row.operation,
                        texts.categories[i]));
        l.root.add(std::move(line));
        y += 190;
    }
    l.root.add(button("menu", {160, 1100, 400, 110}, "menu", texts.back, palette::header));
    addStars(l.root, library.starRows(), e.code);
    return l;
}

}  // namespace

void addShellLayouts(platform::LayoutRegistry& registry, const content::ContentLibrary& library) {
    registry.add("splash", splashLayout);
    registry.add(std::string(shell::kMenuScreen), [&library] { return menuLayout(library); });
    for (const Edition& e : library.editions())
        registry.add(std::string(*e.screen(ScreenColumn::categoryChoice)),
                     [&e, &library] { return categoryChoiceLayout(e, library); });
}

}  // namespace layouts

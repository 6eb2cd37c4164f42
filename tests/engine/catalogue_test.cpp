// The sign catalogue screens end to end: the category menu and panels, the
// sign overlay, and every edition's sign buttons.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_library.hpp"
#include "layouts/app_registries.hpp"
#include "support/app_session.hpp"

namespace {

using testing_support::AppSession;

// Ties an edition's stored number to its content folder and its catalogue screen.
struct Catalogue {
    int lingua;
    const char* folder;
    const char* screen;
};
// The tests pick editions by index, 0 for Brazil and 2 for the USA, so a new row must not shift
// those two. The lingua numbers are no indexes: 6 is absent.
constexpr Catalogue kCatalogues[] = {
    {1, "brazil", "significadobrasil"},     {2, "spain", "significadoespanha"}, {3, "usa", "significadousa"},
    {4, "portugal", "significadoportugal"}, {5, "mexico", "significadomexico"}, {7, "china", "significadochina"},
    {8, "arabic", "significadoarabia"},     {9, "korea", "significadocoreia"},
};

struct PanelButton {
    const char* panel;
    const char* button;
};
constexpr PanelButton kPanels[] = {{"regulamentacao", "btregulamentacao"},
                                   {"advertencia", "btadvertencia"},
                                   {"auxiliar", "btauxiliar"},
                                   {"turismo", "btturismo"}};

// Starts a session at the menu and then loads one edition's catalogue. tap acts like a user and
// fails on a hidden or covered button; invoke runs the operation regardless, for states that taps
// cannot reach.
class CatalogueApp {
public:
    // A lingua of 0 means the edition's own number; another value stores a different edition from
    // the one whose screen is loaded. The number is set before the load, and one frame runs before
    // the tests look.
    explicit CatalogueApp(const Catalogue& c, int lingua = 0) {
        session_.run("set lingua " + std::to_string(lingua ? lingua : c.lingua) + "\nload " + c.screen + "\nframes 1");
    }

    // True when a visible, enabled button took the tap.
    bool tap(std::string_view name) { return session_.run("tap " + std::string(name)).empty(); }
    // Runs a button's operation directly, as a tap would if nothing covered it.
    void invoke(std::string_view name) {
        // Searches the draw order rather than using findVisible, since tests also run buttons on
        // hidden parts, such as btturismo while a panel has replaced the menu. The loop ends right
        // after the action, so it does not go on over objects the action may have changed.
        for (const platform::Object* o : session_.engine().drawOrder())
            if (o->name() == name && o->action()) {
                o->action()();
                session_.run("frames 1");
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }

    bool visible(std::string_view name) { return session_.engine().findVisible(name) != nullptr; }
    std::string text(std::string_view name) {
        const platform::Object* o = session_.engine().findVisible(name);
        // The marker makes a comparison fail with the name of the hidden object in the message.
        return o ? o->text() : "<hidden " + std::string(name) + ">";
    }
    std::string picture(std::string_view name) {
        const platform::Object* o = session_.engine().findVisible(name);
        return o ? o->picture() : "<hidden " + std::string(name) + ">";
    }
    // Which of the menu and the four panels are shown, as "botoes", "advertencia", ...
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        // The names come out in this fixed order, so comparing with a list of one also shows that
        // the other four are hidden. The overlay is not among them, which is why a panel still
        // counts as shown beneath it.
        for (const char* n : {"botoes", "regulamentacao", "advertencia", "auxiliar", "turismo"})
            if (visible(n)) out.push_back(n);
        return out;
    }
    std::string screen() { return session_.engine().screenName(); }
    AppSession& session() { return session_; }

private:
    AppSession session_{{"--screen", "menu"}};
};

using Shown = std::vector<std::string>;

// Returns a pointer to the entry in the library's own list, or null when the edition has no
// catalogue or no such op. Tests use the null to skip.
const content::CatalogueEntry* entry(const char* folder, const std::string& op) {
    if (const auto* entries = content::ContentLibrary::embedded().catalogue(folder))
        for (const content::CatalogueEntry& e : *entries)
            if (e.op == op) return &e;
    return nullptr;
}

TEST(SignCatalogue, OpensOnTheCategoryMenu) {
    CatalogueApp app(kCatalogues[0]);
    EXPECT_EQ(app.shown(), Shown{"botoes"});
    EXPECT_FALSE(app.visible("aparecer"));
    EXPECT_FALSE(app.visible("voltar"));
}

TEST(SignCatalogue, CategoryButtonsShowTheirPanelAlone) {
    CatalogueApp app(kCatalogues[0]);
    for (const PanelButton& p : kPanels) {
        SCOPED_TRACE(p.button);
        ASSERT_TRUE(app.tap(p.button));
        EXPECT_EQ(app.shown(), Shown{p.panel});
        ASSERT_TRUE(app.tap("voltarbotoes"));
        EXPECT_EQ(app.shown(), Shown{"botoes"});
    }
    // Any state in, one state out: a panel straight after another hides the first.
    app.invoke("btregulamentacao");
    // The menu is hidden by now, so a tap could not reach btturismo.
    app.invoke("btturismo");
    EXPECT_EQ(app.shown(), Shown{"turismo"});
}

TEST(SignCatalogue, ASignOpensTheOverlayOverItsPanel) {
    const content::CatalogueEntry* r1 = entry("brazil", "R_1");
    const content::CatalogueEntry* r2 = entry("brazil", "R_2");
    if (!r1 || !r2) GTEST_SKIP() << "no Brazil catalogue yet";
    CatalogueApp app(kCatalogues[0]);
    ASSERT_TRUE(app.tap("btregulamentacao"));
    ASSERT_TRUE(app.tap("R_1"));
    EXPECT_TRUE(app.visible("aparecer"));
    EXPECT_TRUE(app.visible("voltar"));
    EXPECT_EQ(app.picture("placa"), r1->sign);
    EXPECT_EQ(app.text("significado"), r1->caption);
    EXPECT_EQ(app.shown(), Shown{"regulamentacao"});

    // The overlay takes every tap: the sign under it does not react.
    EXPECT_FALSE(app.tap("R_2"));
    EXPECT_EQ(app.text("significado"), r1->caption);
    // Run directly, a second sign replaces picture and caption.
    app.invoke("R_2");
    EXPECT_EQ(app.picture("placa"), r2->sign);
    EXPECT_EQ(app.text("significado"), r2->caption);

    // One close, and the panel is seen again.
    ASSERT_TRUE(app.tap("voltar"));
    EXPECT_FALSE(app.visible("aparecer"));
    EXPECT_FALSE(app.visible("voltar"));
    EXPECT_EQ(app.shown(), Shown{"regulamentacao"});
    // Closing what is closed changes nothing.
    app.invoke("voltar");
    EXPECT_FALSE(app.visible("aparecer"));
    EXPECT_EQ(app.shown(), Shown{"regulamentacao"});
}

TEST(SignCatalogue, CategorySwitchUnderTheOverlayLeavesItShown) {
    if (!entry("brazil", "R_1")) GTEST_SKIP() << "no Brazil catalogue yet";
    CatalogueApp app(kCatalogues[0]);
    ASSERT_TRUE(app.tap("btregulamentacao"));
    ASSERT_TRUE(app.tap("R_1"));
    // Covered by the overlay, the panel's own button does not take the tap.
    EXPECT_FALSE(app.tap("voltarbotoes"));
    EXPECT_EQ(app.shown(), Shown{"regulamentacao"});
    // The menu is hidden and the overlay takes the taps, so the switch needs invoke. The overlay
    // does not depend on the panel behind it: it stays through the switch and the return to the
    // menu, still with R_1's caption.
    app.invoke("btadvertencia");
    EXPECT_EQ(app.shown(), Shown{"advertencia"});
    EXPECT_TRUE(app.visible("aparecer"));
    app.invoke("voltarbotoes");
    EXPECT_EQ(app.shown(), Shown{"botoes"});
    EXPECT_TRUE(app.visible("aparecer"));
    EXPECT_EQ(app.text("significado"), entry("brazil", "R_1")->caption);
}

TEST(SignCatalogue, BackKeyDoesNothing) {
    if (!entry("brazil", "R_1")) GTEST_SKIP() << "no Brazil catalogue yet";
    CatalogueApp app(kCatalogues[0]);
    ASSERT_TRUE(app.tap("btregulamentacao"));
    ASSERT_TRUE(app.tap("R_1"));
    const std::string before = app.session().run("dump");
    app.session().run("back\nhold back 5\nframes 2");
    EXPECT_EQ(app.screen(), "significadobrasil");
    // The dump is compared as a whole, so it must not hold anything that changes merely because
    // frames pass.
    EXPECT_EQ(app.session().run("dump"), before);
}

TEST(SignCatalogue, TheMenuButtonLeavesAndNothingSurvives) {
    if (!entry("brazil", "R_1")) GTEST_SKIP() << "no Brazil catalogue yet";
    CatalogueApp app(kCatalogues[0]);
    ASSERT_TRUE(app.tap("btadvertencia"));
    ASSERT_TRUE(app.tap("menu"));
    EXPECT_EQ(app.screen(), "menu");
    // The screen was left with a panel open, and a fresh load must not bring that panel back.
    app.session().run("load significadobrasil\nframes 1");
    EXPECT_EQ(app.shown(), Shown{"botoes"});
    EXPECT_FALSE(app.visible("aparecer"));
}

// A long panel scrolls: its last sign is out of reach until the list moves.
TEST(SignCatalogue, LongPanelsScrollToTheirLastSign) {
    const content::CatalogueEntry* last = entry("brazil", "A_69");
    if (!last) GTEST_SKIP() << "no Brazil catalogue yet";
    CatalogueApp app(kCatalogues[0]);
    ASSERT_TRUE(app.tap("btadvertencia"));
    EXPECT_FALSE(app.tap("A_69"));
    platform::Engine& engine = app.session().engine();
    platform::Rect list = engine.absoluteRect(engine.findVisible("advertenciaLista"));
    // Scrolls at the middle of the list by far more than its length. This relies on the engine
    // stopping at the end, since A_69 has to be within reach afterwards.
    engine.scroll(list.x + list.w / 2, list.y + list.h / 2, 100000);
    app.session().run("frames 1");
    ASSERT_TRUE(app.tap("A_69"));
    EXPECT_EQ(app.text("significado"), last->caption);
}

// Every edition: each entry has a button on its own panel, showing its sign
// and its key, and the first sign of each panel opens with its caption.
TEST(SignCatalogue, EveryEditionsEntriesAreButtonsOnTheirPanels) {
    const platform::LayoutRegistry& layouts = layouts::appRegistries().layouts;
    for (const Catalogue& c : kCatalogues) {
        SCOPED_TRACE(c.screen);
        const auto* entries = content::ContentLibrary::embedded().catalogue(c.folder);
        if (!entries) {
            std::cout << "skipping " << c.screen << ": no catalogue in content/" << c.folder << " yet\n";
            // Uses continue and not GTEST_SKIP, so the remaining editions are still tested.
            continue;
        }
        auto layout = layouts.build(c.screen);
        ASSERT_TRUE(layout);
        // Sign buttons by panel, in layout order.
        std::map<std::string, std::vector<const platform::LayoutNode*>> byPanel;
        // Sign buttons sit two levels below their panel, inside its parts, and any node there with
        // onTap is taken for one. The stored pointers lead into layout, which must outlive
        // byPanel.
        for (const platform::LayoutNode& top : layout->root.children)
            for (const PanelButton& p : kPanels)
                if (top.name == p.panel)
                    for (const platform::LayoutNode& part : top.children)
                        for (const platform::LayoutNode& b : part.children)
                            if (b.onTap) byPanel[p.panel].push_back(&b);
        size_t buttons = 0;
        // Holds a read position per panel, starting at 0. Entries of different panels may
        // alternate; an entry takes the next button of its own panel, so the order within a panel
        // must match the catalogue. A panel name without buttons gives an empty list and stops at
        // the ASSERT_LT, as 0 < 0 is false.
        std::map<std::string, size_t> next;
        for (const content::CatalogueEntry& e : *entries) {
            SCOPED_TRACE(e.op);
            const auto& list = byPanel[e.panel];
            ASSERT_LT(next[e.panel], list.size());
            const platform::LayoutNode& b = *list[next[e.panel]++];
            EXPECT_EQ(b.name, e.op);
            EXPECT_EQ(b.onTap->operation, e.op);
            // Guards the two indexes below: the picture is child 0 and the key text is child 1.
            ASSERT_EQ(b.children.size(), 2u);
            EXPECT_EQ(b.children[0].picture, e.sign);
            EXPECT_EQ(b.children[1].text, e.sign);
            ++buttons;
        }
        EXPECT_EQ(buttons, entries->size());
        // Finds leftover buttons: a panel with more buttons than entries ends with its position
        // short of the list size.
        for (const auto& [panel, list] : byPanel) EXPECT_EQ(next[panel], list.size()) << panel;

        CatalogueApp app(c);
        for (const PanelButton& p : kPanels) {
            if (byPanel[p.panel].empty()) {
                EXPECT_FALSE(app.visible(p.button)) << "a menu button for the empty panel " << p.panel;
                continue;
            }
            const std::string& op = byPanel[p.panel].front()->name;
            ASSERT_TRUE(app.tap(p.button));
            ASSERT_TRUE(app.tap(op));
            EXPECT_EQ(app.text("significado"), entry(c.folder, op)->caption);
            EXPECT_EQ(app.picture("placa"), entry(c.folder, op)->sign);
            // The order of the two taps matters. The open overlay would take a tap on
            // voltarbotoes, and without the return to the menu the next category button would be
            // out of reach.
            ASSERT_TRUE(app.tap("voltar"));
            ASSERT_TRUE(app.tap("voltarbotoes"));
        }
    }
}

// The catalogue shows the screen that was loaded, whatever edition is stored.
TEST(SignCatalogue, ReadsNoStoredEdition) {
    if (!entry("usa", "E_1")) GTEST_SKIP() << "no USA catalogue yet";
    // Stores 1, Brazil's number, but loads the USA screen, so a catalogue that followed the stored
    // edition would fail here.
    CatalogueApp app(kCatalogues[2], 1);
    ASSERT_TRUE(app.tap("btregulamentacao"));
    ASSERT_TRUE(app.tap("E_1"));
    EXPECT_EQ(app.text("significado"), entry("usa", "E_1")->caption);
}

}  // namespace

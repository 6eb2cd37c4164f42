/*
 * Builds a screen 720 units wide as a tree of nodes and registers it together with the component
 * that answers its buttons. Strings tie the two together: a button names an operation, and the
 * component spec on the root says which object the component receives. A tap therefore runs an
 * operation of DisplayCheck, which writes the new count back into a label of the same tree.
 */
#include "app/display_check.hpp"

#include <memory>
#include <string>

#include "layouts/widgets.hpp"

namespace app {

namespace {

using layouts::button;
using layouts::image;
using layouts::label;
using layouts::palette::header;
using layouts::palette::white;
using platform::TextAlign;

// Counts taps on the test button and quits on the other.
class DisplayCheck : public platform::Component {
public:
    DisplayCheck() {
        operation("count", [this] {
            ++taps_;
            // The count goes up even when no label was bound; only the text update is skipped.
            if (counter_) counter_->setText("Taps: " + std::to_string(taps_));
        });
        operation("quit", [this] { ctx().quit(); });
    }

private:
    void bind(platform::Binder& b) override { b.object("counter", counter_); }

    platform::Object* counter_ = nullptr;
    int taps_ = 0;
};

platform::Layout displayCheckLayout() {
    platform::Layout layout{kDisplayCheckScreen, layouts::screenRoot()};
    platform::LayoutNode& root = layout.root;
    // The first "counter" is the name bind() asks for and the second is the object's name in this
    // layout, so renaming the label below means changing the second one.
    root.components.push_back(layouts::component("displaycheck", {{"counter", "counter"}}));

    root.add(layouts::panel("header", {0, 0, 720, 110}, header));
    root.add(label("title", {20, 15, 680, 80}, "Display check", 48, white));

    root.add(label("latin", {30, 130, 660, 70}, "Atenção: pedestres à frente, señal de tráfico", 34));
    root.add(label("chinese", {30, 210, 660, 70}, "注意行人，前方学校区域", 34));
    root.add(label("arabic", {30, 290, 660, 70}, "ممنوع مرور الشاحنات الثقيلة التي يزيد وزنها عن 3.5 طن", 34));
    root.add(label("korean", {30, 370, 660, 70}, "좌회전 금지 표지판입니다", 34));
    root.add(label("longLatin", {30, 460, 330, 150},
                   "Um texto longo demais para a sua caixa: quebra em linhas e diminui até caber inteiro, "
                   "sem cortar nada no fim da frase.",
                   40, layouts::palette::text, TextAlign::start));
    root.add(label("longArabic", {370, 460, 320, 150},
                   "ممنوع مرور الدراجات الهوائية والدراجات النارية الخفيفة ( الموبيدات ) من الصنف  II", 40));

    root.add(image("sign", {40, 640, 200, 200}, white, "R_1"));
    root.add(image("flag", {260, 680, 200, 130}, white, "brasil"));
    root.add(layouts::sprite("missing", {480, 640, 200, 200}, "ZZ_404"));

    root.add(button("btCount", {40, 870, 300, 100}, "count", "Tap here"));
    // Built as a local first so that enabled can be cleared before the node moves into the tree.
    // It names the same operation as btCount, so a tap that got through would show in the counter.
    platform::LayoutNode off = button("btDisabled", {380, 870, 300, 100}, "count", "Disabled");
    off.enabled = false;
    root.add(std::move(off));
    root.add(label("counter", {40, 980, 640, 50}, "Taps: 0", 32));

    // Must stay a reference to the node inside the tree: rows added to a copy would not reach the
    // layout. The last row starts at 10 + 50 * 11 = 560 and ends at 604, well past the panel's
    // height of 150, which leaves something to scroll.
    platform::LayoutNode& list = root.add(layouts::scrollPanel("list", {40, 1040, 640, 150}, {1, 1, 1, 1}));
    for (int i = 0; i < 12; ++i)
        list.add(label("row" + std::to_string(i), {10, 10.0f + 50 * i, 620, 44}, "Row " + std::to_string(i + 1),
                       30, layouts::palette::text, TextAlign::start));

    root.add(button("btQuit", {500, 1200, 200, 70}, "quit", "Quit", {0.7f, 0.15f, 0.15f, 1}));
    return layout;
}

}  // namespace

void addDisplayCheck(platform::LayoutRegistry& layouts, platform::ComponentRegistry& components) {
    // Each call of the factory makes a new component, so its tap count starts at 0 again.
    components.add("displaycheck", [] { return std::make_unique<DisplayCheck>(); });
    layouts.add(kDisplayCheckScreen, displayCheckLayout);
}

layouts::AppRegistries withDisplayCheck() {
    // Held by value, so the additions go into this object, which is then handed to the caller.
    layouts::AppRegistries app = layouts::appRegistries();
    addDisplayCheck(app.layouts, app.components);
    return app;
}

}  // namespace app

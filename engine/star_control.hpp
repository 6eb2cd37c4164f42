// The stars beside the category buttons of every category-choice screen
// (class controleestrela): per category row, up to three stars earned by the
// best score kept for that category's quiz in the stored edition. It also
// takes the screen's back key, held or newly pressed, to the main menu.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "content/content_library.hpp"
#include "engine/star_thresholds.hpp"
#include "platform/component.hpp"

namespace engine {

// One category row of one edition: the best-score field, its key and its thresholds.
using StarRow = content::StarRow;

class CategoryStars : public platform::Component {
public:
    static constexpr std::string_view kClassName = "controleestrela";

    // The library must outlive the component.
    explicit CategoryStars(const content::ContentLibrary& library) : library_(library) {}

    // The star widget fields of one category row, first to third.
    static std::array<std::string_view, 3> starFields(content::SignCategory category);

private:
    void bind(platform::Binder& b) override;
    void start() override;
    void frame() override;

    platform::Object*& star(content::SignCategory category, int index);

    platform::Object* estrelaadvertencia_[3] = {};
    platform::Object* estrlaregulacao_[3] = {};
    platform::Object* estrelaauxiliar_[3] = {};
    platform::Object* estrelaturismo_[3] = {};
    const content::ContentLibrary& library_;
    // The stored edition's rows, with the stars each has earned.
    struct Earned {
        content::SignCategory category;
        int stars;
    };
    std::vector<Earned> earned_;
};

}  // namespace engine

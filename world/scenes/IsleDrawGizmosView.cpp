/*
 * Turns the children of the component's object into a list of tags, and the tags into coloured
 * spheres. Awake must run first, as it empties the list and sets the root; CreateTags then fills
 * the list once, reading each level out of the child's name, and DrawGizmos builds its spheres
 * from that list alone. Positions are copied, so a child moved later keeps its old sphere.
 */
#include "world/scenes/IsleDrawGizmosView.h"

#include <charconv>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void IsleDrawGizmosView::Awake() {
    m_tags.clear();
    m_root = transform();
    m_tagsCreated = false;
}

void IsleDrawGizmosView::CreateTags() {
    if (!engine::Application::isPlaying() || m_tagsCreated) return;
    engine::Transform* root = m_root.get();
    if (root == nullptr) return;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        const engine::Vector3 p = child->localPosition();
        DrawTag(p.x, p.y, p.z, ParseTagLevel(child->gameObject()->name()));
    }
    // Set only after a full pass, so a call made while the application is not playing, or without
    // a root, leaves a later call free to try again.
    m_tagsCreated = true;
}

void IsleDrawGizmosView::DrawTag(float x, float y, float z, std::int32_t level) { m_tags.push_back({x, y, z, level}); }

std::int32_t IsleDrawGizmosView::ParseTagLevel(std::string_view name) {
    if (name.empty()) return 0;
    const auto at = name.find('@');
    if (at == std::string_view::npos) return 0;
    // The second part of the split: up to the next "@", if any.
    std::string_view part = name.substr(at + 1);
    // Without a second "@" find gives npos and substr keeps the whole rest; "a@2@1" leaves "2".
    part = part.substr(0, part.find('@'));
    // Surrounding blanks and a plus sign read as a decimal integer does.
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
    std::int32_t level = 0;
    const char* first = part.data();
    const char* last = part.data() + part.size();
    // One sign at most: "+-1" is not a decimal integer, though from_chars would take its "-1".
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') return 0;
    }
    // The whole part must be a number: "3x" stops at the x, 99999999999 does not fit 32 bits and
    // an empty part has no digits, so these give 0.
    const auto [end, ec] = std::from_chars(first, last, level);
    return ec == std::errc() && end == last && first != last ? level : 0;
}

engine::Color IsleDrawGizmosView::TagColor(std::int32_t level) {
    switch (level) {
        case 3:
            return engine::Color::blue();
        case 2:
            return engine::Color::yellow();
        case 1:
            return engine::Color::red();
        default:
            return engine::Color::green();
    }
}

std::vector<IsleDrawGizmosView::Sphere> IsleDrawGizmosView::DrawGizmos() const {
    std::vector<Sphere> out;
    out.reserve(m_tags.size());
    for (const IsleTag& tag : m_tags) out.push_back({{tag.x, tag.y, tag.z}, 1.0f, TagColor(tag.level)});
    return out;
}

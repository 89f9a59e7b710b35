// Which button the keyboard focus goes to next: pure rules over the buttons' rectangles on screen.
#include "engine/ui/FocusOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {
namespace {

// The gap between two intervals, zero when they overlap.
float Gap(float aMin, float aMax, float bMin, float bMax) {
    // At most one difference is positive: for 0..2 and 5..6 they are 5 - 2 = 3 and 0 - 6 = -6,
    // giving 3. The 0 covers overlap, where neither is.
    return std::max({0.0f, bMin - aMax, aMin - bMax});
}

struct Axis {
    bool horizontal;  // the move is along x
    float sign;       // +1 right or up, -1 left or down
};

Axis AxisOf(FocusMove move) {
    switch (move) {
        case FocusMove::Left:
            return {true, -1.0f};
        case FocusMove::Right:
            return {true, 1.0f};
        case FocusMove::Up:
            return {false, 1.0f};
        case FocusMove::Down:
        // Listed only to complete the switch; NextFocus handles Next and Previous before it asks
        // for an axis.
        case FocusMove::Next:
        case FocusMove::Previous:
            break;
    }
    return {false, -1.0f};
}

std::optional<std::size_t> Nearest(std::span<const Rect> rects, std::size_t from, Axis axis) {
    const Rect& a = rects[from];
    std::optional<std::size_t> best;
    float bestScore = std::numeric_limits<float>::max();
    float bestAcross = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (i == from) continue;
        const Rect& b = rects[i];
        const Vec2 d = b.center() - a.center();
        const float along = axis.sign * (axis.horizontal ? d.x : d.y);
        const float extent = axis.horizontal ? std::min(a.w, b.w) : std::min(a.h, b.h);
        // Between buttons 4 and 6 wide, a move right needs the other centre more than 1 unit to
        // the right. Centres on the wrong side give a negative `along` and drop out here as well.
        if (along <= 0.25f * extent) continue;
        const float gap =
            axis.horizontal ? Gap(a.y, a.yMax(), b.y, b.yMax()) : Gap(a.x, a.xMax(), b.x, b.xMax());
        const float across = std::abs(axis.horizontal ? d.y : d.x);
        // Sideways gaps cost double: a button 5 away with a gap of 1.5 scores 8 and loses to one 7
        // away with no gap.
        const float score = along + 2.0f * gap;
        // The strict comparisons keep the lower index when both score and sideways distance are
        // equal.
        if (score < bestScore || (score == bestScore && across < bestAcross)) {
            best = i;
            bestScore = score;
            bestAcross = across;
        }
    }
    return best;
}

}  // namespace

std::vector<std::size_t> ReadingOrder(std::span<const Rect> rects) {
    std::vector<std::size_t> byTop(rects.size());
    for (std::size_t i = 0; i < byTop.size(); ++i) byTop[i] = i;
    // Highest top edge first; equal tops keep their given order.
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](std::size_t p, std::size_t q) { return rects[p].yMax() > rects[q].yMax(); });
    const auto sameRow = [&](std::size_t p, std::size_t q) {
        // Negative when the two are apart. Spans 0..2 and 1..5 overlap by 1, which is half the
        // smaller height of 2, so they share a row.
        const float overlap = std::min(rects[p].yMax(), rects[q].yMax()) - std::max(rects[p].y, rects[q].y);
        return overlap >= 0.5f * std::min(rects[p].h, rects[q].h);
    };
    std::vector<std::size_t> order;
    order.reserve(rects.size());
    std::vector<bool> placed(rects.size(), false);
    for (const std::size_t leader : byTop) {
        if (placed[leader]) continue;
        std::vector<std::size_t> row = {leader};
        placed[leader] = true;
        // Grow the row until nothing unplaced overlaps any of its members by half.
        for (bool grew = true; grew;) {
            // One pass is not enough, because a rectangle already passed over may match a member
            // added later. Each further pass needs a new placement, so the loop ends.
            grew = false;
            for (const std::size_t i : byTop) {
                if (placed[i] ||
                    std::none_of(row.begin(), row.end(), [&](std::size_t m) { return sameRow(i, m); }))
                    continue;
                row.push_back(i);
                placed[i] = true;
                grew = true;
            }
        }
        // Sorted only once the row is complete, since members join by height and not from left to
        // right.
        std::stable_sort(row.begin(), row.end(), [&](std::size_t p, std::size_t q) {
            return rects[p].center().x < rects[q].center().x;
        });
        order.insert(order.end(), row.begin(), row.end());
    }
    // Holds every index exactly once, which NextFocus relies on when it searches for `from`.
    return order;
}

std::optional<std::size_t> NextFocus(std::span<const Rect> rects, std::size_t from, FocusMove move) {
    if (rects.empty()) return std::nullopt;
    // Any index past the end can stand for "nothing focused yet". The empty list was answered
    // above, so front() is valid.
    if (from >= rects.size()) return ReadingOrder(rects).front();
    if (move == FocusMove::Next || move == FocusMove::Previous) {
        const std::vector<std::size_t> order = ReadingOrder(rects);
        const auto at = static_cast<std::size_t>(std::find(order.begin(), order.end(), from) - order.begin());
        const std::size_t n = order.size();
        // With three buttons, Next from position 2 gives 3 % 3 = 0 and Previous from 0 gives (0 +
        // 3 - 1) % 3 = 2. Adding n first keeps the unsigned value from dropping below zero.
        return order[move == FocusMove::Next ? (at + 1) % n : (at + n - 1) % n];
    }
    return Nearest(rects, from, AxisOf(move));
}

}  // namespace engine::ui

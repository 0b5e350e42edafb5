/*
 * Packs rectangles onto pages by keeping a skyline of used height and setting each item where its
 * bottom edge ends highest. Pack checks and sorts the items, tries the candidate page sizes by
 * rising area, and falls back to a maxSide page for part of them when no size takes all. Fill runs
 * each trial through FitAt and Place and can rewrite the order list it is given, so trials work on
 * copies. A page of width 0 stands for a failed trial. With trim_ set, Narrowest and Trim shrink
 * the result.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Skyline: the used height (y grows downward) over each run of columns.
struct Span {
    int x;
    int y;
    int width;
};

// Lowest top edge for a w x h footprint whose left edge is at span i; -1 when it does not fit.
int FitAt(const std::vector<Span>& sky, std::size_t i, int w, int h, int pageW, int pageH) {
    if (sky[i].x + w > pageW) return -1;
    // The item rests on the furthest-down span below it: over spans of y 10, width 20 and y 4,
    // width 30, a 40 wide item starting at the first gets y 10.
    int y = 0;
    int remaining = w;
    for (std::size_t k = i; remaining > 0; ++k) {
        if (k >= sky.size()) return -1;
        y = std::max(y, sky[k].y);
        if (y + h > pageH) return -1;
        remaining -= sky[k].width;
    }
    return y;
}

// Puts the new span before span i, then erases or shortens the old spans it covers, so the skyline
// stays sorted by x without overlaps. Placing width 40 at x 0 over widths 20 and 30 erases the
// first and leaves 10 of the second, starting at x 40.
void Place(std::vector<Span>& sky, std::size_t i, int w, int h, int y) {
    const int x = sky[i].x;
    sky.insert(sky.begin() + static_cast<long>(i), Span{x, y + h, w});
    const int right = x + w;
    std::size_t k = i + 1;
    while (k < sky.size() && sky[k].x < right) {
        const int end = sky[k].x + sky[k].width;
        if (end <= right) {
            sky.erase(sky.begin() + static_cast<long>(k));
        } else {
            sky[k].width = end - right;
            sky[k].x = right;
            break;
        }
    }
    // Joins neighbours of equal height; a stays put after a join so that a run of three also
    // becomes one span.
    for (std::size_t a = 0; a + 1 < sky.size();) {
        if (sky[a].y == sky[a + 1].y) {
            sky[a].width += sky[a + 1].width;
            sky.erase(sky.begin() + static_cast<long>(a) + 1);
        } else {
            ++a;
        }
    }
}

}  // namespace

AtlasPacker::Page AtlasPacker::Trim(Page page, const std::vector<Size>& items) const {
    int right = 0, bottom = 0;
    for (const Placement& p : page.placements) {
        right = std::max(right, p.x + items[p.item].width + padding_);
        bottom = std::max(bottom, p.y + items[p.item].height + padding_);
    }
    page.width = right;
    page.height = bottom;
    return page;
}

AtlasPacker::Page AtlasPacker::Narrowest(int width, const std::vector<Size>& items,
                                         const std::vector<int>& order) const {
    int widest = 0;
    // A page needs padding on both sides of its widest item, so narrower widths are not worth a
    // trial.
    for (int item : order) widest = std::max(widest, items[item].width + 2 * padding_);
    Page best;
    long long bestArea = std::numeric_limits<long long>::max();
    for (int w = width; w >= widest; w -= kWidthStep) {
        std::vector<int> trial = order;
        Page page = Fill(w, maxSide_, items, trial, true);
        if (page.width == 0) continue;
        page = Trim(std::move(page), items);
        const long long area = static_cast<long long>(page.width) * page.height;
        if (area < bestArea) bestArea = area, best = std::move(page);
    }
    return best;
}

AtlasPacker::AtlasPacker(int maxSide, int padding, bool trim)
    : maxSide_(maxSide), padding_(padding), trim_(trim) {}

AtlasPacker::Page AtlasPacker::Fill(int width, int height, const std::vector<Size>& items,
                                    std::vector<int>& order, bool all) const {
    Page page{width, height, {}};
    // The padding surrounds every item, page edges included.
    std::vector<Span> sky{{0, 0, width - padding_}};
    std::vector<int> left;
    for (int item : order) {
        // Each item carries one padding and the skyline gives up one more: with padding 2 and
        // width 64, items 30 and 28 wide take 32 + 30 = 62 columns and land at x 2 and 34.
        const int w = items[item].width + padding_;
        const int h = items[item].height + padding_;
        int bestY = std::numeric_limits<int>::max();
        int bestX = std::numeric_limits<int>::max();
        std::size_t best = sky.size();
        for (std::size_t i = 0; i < sky.size(); ++i) {
            const int y = FitAt(sky, i, w, h, width - padding_, height - padding_);
            if (y < 0) continue;
            if (y + h < bestY || (y + h == bestY && sky[i].x < bestX)) {
                bestY = y + h;
                bestX = sky[i].x;
                best = i;
            }
        }
        if (best == sky.size()) {
            if (all) return Page{};
            left.push_back(item);
            continue;
        }
        const int x = sky[best].x;
        const int y = bestY - h;
        Place(sky, best, w, h, y);
        page.placements.push_back({item, x + padding_, y + padding_});
    }
    order = left;
    return page;
}

std::vector<AtlasPacker::Page> AtlasPacker::Pack(const std::vector<Size>& items) const {
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (items[i].width + 2 * padding_ > maxSide_ || items[i].height + 2 * padding_ > maxSide_)
            throw std::runtime_error("item " + std::to_string(i) + " (" + std::to_string(items[i].width) +
                                     "x" + std::to_string(items[i].height) + ") does not fit a " +
                                     std::to_string(maxSide_) + " page");
        order.push_back(i);
    }
    // Tall items first keeps the skyline flat; ties keep list order so output is stable.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (items[a].height != items[b].height) return items[a].height > items[b].height;
        return items[a].width > items[b].width;
    });

    std::vector<std::pair<int, int>> sizes;
    // Sides double from 64 and differ by at most a factor of two: 64x128 is tried, 64x256 is not.
    for (int w = 64; w <= maxSide_; w *= 2)
        for (int h = 64; h <= maxSide_; h *= 2)
            if (w <= h * 2 && h <= w * 2) sizes.emplace_back(w, h);
    std::stable_sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
        if (a.first * a.second != b.first * b.second) return a.first * a.second < b.first * b.second;
        return a.first > b.first;  // prefer wide pages at equal area
    });

    std::vector<Page> pages;
    while (!order.empty()) {
        bool done = false;
        for (auto [w, h] : sizes) {
            std::vector<int> trial = order;
            Page page = Fill(w, h, items, trial, true);
            if (page.width == 0) continue;
            Page narrow = trim_ ? Narrowest(w, items, order) : Page{};
            // The width that worked is the upper limit of the search; Narrowest may use heights up
            // to maxSide_ to reach a smaller area.
            pages.push_back(narrow.width > 0 ? std::move(narrow) : trim_ ? Trim(std::move(page), items) : std::move(page));
            order.clear();
            done = true;
            break;
        }
        if (done) break;
        // No size held everything, so this page takes what it can and order keeps the rest for the
        // next round.
        Page full = Fill(maxSide_, maxSide_, items, order, false);
        // With nothing placed, order would not shrink and the loop would not end.
        if (full.placements.empty()) throw std::runtime_error("packing made no progress");
        pages.push_back(trim_ ? Trim(std::move(full), items) : std::move(full));
    }
    return pages;
}

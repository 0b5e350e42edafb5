#pragma once

#include <vector>

// Places rectangles on as few pages as possible, each page a power-of-two size no larger than maxSide, or
// with `trim` the narrowest page cut down to what its items use (a page's pixels are held whole in memory).
// Deterministic: the same sizes in the same order always give the same pages.
class AtlasPacker {
  public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    struct Placement {
        int item = 0;  // index into the packed sizes
        int x = 0;     // top-left corner of the item itself (inside its padding), y pointing down
        int y = 0;
    };
    struct Page {
        int width = 0;
        int height = 0;
        std::vector<Placement> placements;
    };

    AtlasPacker(int maxSide, int padding, bool trim = false);

    // Every item lands on exactly one page; the first pages are filled first. Throws std::runtime_error
    // when an item with its padding is larger than a page can be.
    std::vector<Page> Pack(const std::vector<Size>& items) const;

  private:
    // Packs as many of `order` as fit on a width x height page; placed items are removed from `order`.
    Page Fill(int width, int height, const std::vector<Size>& items, std::vector<int>& order, bool all) const;

    // The page cut to its items and their padding.
    Page Trim(Page page, const std::vector<Size>& items) const;
    // Of all pages no wider than `width` that take every item of `order`, the one of least area once
    // trimmed; an empty page when none does.
    Page Narrowest(int width, const std::vector<Size>& items, const std::vector<int>& order) const;
    static constexpr int kWidthStep = 4;

    int maxSide_;
    int padding_;
    bool trim_;
};

#pragma once

#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Renderable.h"

namespace engine {

// Base of the world renderers: a sorting layer by name and an order in that layer.
class SortedRenderer : public Renderable {
  public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // The resolved key (an unknown layer sorts as "Default").
    DrawSort sort() const;

  protected:
    // Adds the "sortingLayer" and "sortingOrder" fields.
    void SerializeSorting(Archive& ar);

  private:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    mutable int cachedLayer_ = 0;
    mutable int cachedVersion_ = -1;
};

}  // namespace engine

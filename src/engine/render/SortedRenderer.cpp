/*
 * Caches the index of the sorting layer, so the name is looked up again only after it or the layer
 * list has changed.
 */
#include "engine/render/SortedRenderer.h"

#include "engine/data/Archive.h"
#include "engine/render/SortingLayers.h"

namespace engine {

void SortedRenderer::SetSortingLayerName(std::string name) {
    sortingLayerName_ = std::move(name);
    // Layer versions count up from 0, so -1 matches none and forces a lookup.
    cachedVersion_ = -1;
}

DrawSort SortedRenderer::sort() const {
    if (cachedVersion_ != SortingLayers::version()) {
        cachedLayer_ = SortingLayers::IndexOf(sortingLayerName_);
        cachedVersion_ = SortingLayers::version();
    }
    return {cachedLayer_, sortingOrder_};
}

void SortedRenderer::SerializeSorting(Archive& ar) {
    Field(ar, "sortingLayer", sortingLayerName_);
    Field(ar, "sortingOrder", sortingOrder_);
    if (ar.IsReading()) cachedVersion_ = -1;
}

}  // namespace engine

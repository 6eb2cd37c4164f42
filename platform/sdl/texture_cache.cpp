/*
 * Holds textures in a list ordered by last use, with a map from key to list position so that find
 * needs no search. The list, the map and the byte total describe the same entries, so every
 * insertion or removal updates all three.
 */
#include "platform/sdl/texture_cache.hpp"

#include <SDL.h>

namespace platform::sdl {

size_t TextureCache::bytesOf(SDL_Texture* texture) {
    int w = 0, h = 0;
    Uint32 format = 0;
    if (!texture || SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0) return 0;
    return static_cast<size_t>(w) * static_cast<size_t>(h) * SDL_BYTESPERPIXEL(format);
}

bool TextureCache::find(const std::string& key, SDL_Texture*& texture) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    // Splicing relinks the node without copying it, so the iterator stored in index_ stays valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    texture = it->second->texture;
    return true;
}

void TextureCache::add(const std::string& key, SDL_Texture* texture) {
    if (auto it = index_.find(key); it != index_.end()) {
        bytes_ -= it->second->bytes;
        if (it->second->texture) SDL_DestroyTexture(it->second->texture);
        entries_.erase(it->second);
        index_.erase(it);
    }
    // With a budget of 100 and entries of 60 (older) and 30, adding 50 evicts only the 60.
    size_t bytes = bytesOf(texture);
    while (!entries_.empty() && bytes_ + bytes > budget_) evictOldest();
    entries_.push_front({key, texture, bytes});
    index_[key] = entries_.begin();
    bytes_ += bytes;
}

void TextureCache::evictOldest() {
    Entry& e = entries_.back();
    bytes_ -= e.bytes;
    if (e.texture) SDL_DestroyTexture(e.texture);
    // e refers to the list node, so its key must be used before pop_back destroys it.
    index_.erase(e.key);
    entries_.pop_back();
}

void TextureCache::clear() {
    while (!entries_.empty()) evictOldest();
}

}  // namespace platform::sdl

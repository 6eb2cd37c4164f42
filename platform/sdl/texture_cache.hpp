// Textures by key, bounded by the bytes their pixels take: adding one that
// would go over the budget lets the least recently used go first. A key may
// hold no texture (a picture that cannot be read), which costs nothing.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace platform::sdl {

class TextureCache {
public:
    explicit TextureCache(size_t budgetBytes) : budget_(budgetBytes) {}
    ~TextureCache() { clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Whether the key is held; if so, texture is set (maybe null) and the entry counts as just used.
    bool find(const std::string& key, SDL_Texture*& texture);
    // Takes ownership of texture (may be null). Evicts least recently used entries
    // until it fits; one texture larger than the whole budget is still kept alone.
    void add(const std::string& key, SDL_Texture* texture);
    void clear();

    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }

private:
    static size_t bytesOf(SDL_Texture* texture);
    struct Entry {
        std::string key;
        SDL_Texture* texture;
        size_t bytes;
    };
    void evictOldest();

    size_t budget_;
    size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace platform::sdl

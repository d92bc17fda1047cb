/*
 * Holds the look-ups behind component types: an open-addressed table from originals to their
 * copies, searches by name for fields, operations and types, and an asset cache that calls a
 * loader per kind on a miss. Most searches report failure as null or -1, and getRaw adds a message
 * in err.
 */
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/core/Assets.h"

namespace sb {

void CopyRemap::reserve(size_t n) {
    // At most half full, so a look-up meets few others before its own slot or an empty one.
    size_t want = 16;
    while (want < 2 * n) want *= 2;
    // Sizes are powers of two, as slotOf's mask needs: n = 10 gives 32. The table never shrinks.
    if (want <= slots_.size()) return;
    std::vector<std::pair<const Tracked*, Tracked*>> old(want);
    old.swap(slots_);
    for (auto& [from, to] : old)
        if (from) slots_[slotOf(from)] = {from, to};
}

// Gives the slot holding from, or the empty one where it belongs. The table must not be empty and
// needs a free slot, or the probe would not end.
size_t CopyRemap::slotOf(const Tracked* from) const {
    // Fibonacci hashing of the address: objects lie on aligned boundaries, so the low bits
    // alone would crowd a few slots.
    const size_t mask = slots_.size() - 1;
    size_t i =
        static_cast<size_t>((reinterpret_cast<std::uintptr_t>(from) >> 3) * 0x9E3779B97F4A7C15ull) &
        mask;
    while (slots_[i].first && slots_[i].first != from) i = (i + 1) & mask;
    return i;
}

void CopyRemap::add(const Tracked* from, Tracked* to) {
    if (!from) return;  // nothing was copied from nothing
    // Grows before taking the slot, since growing moves entries. The first add makes 16 slots; the
    // ninth entry asks for room for 18 and gets 64.
    if (2 * (count_ + 1) > slots_.size()) reserve(count_ + 1 > 8 ? 2 * (count_ + 1) : 8);
    auto& slot = slots_[slotOf(from)];
    if (!slot.first) ++count_;
    slot = {from, to};
}

Tracked* CopyRemap::find(const Tracked* from) const {
    if (!from) return nullptr;
    // Recorded before the empty-table return, so misses count there too.
    if (lookups_) lookups_->push_back(from);
    if (slots_.empty()) return nullptr;
    const auto& slot = slots_[slotOf(from)];
    return slot.first ? slot.second : nullptr;
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view opName) const {
    int i = operationIndex(opName);
    return i < 0 ? nullptr : &operations[i];
}

// Returns the first match in declaration order, or -1.
int TypeInfo::operationIndex(std::string_view opName) const {
    for (size_t i = 0; i < operations.size(); ++i)
        if (operations[i].name == opName) return static_cast<int>(i);
    return -1;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [name, info] : types_) out.push_back(name);
    // The hash map has no useful order, so sorting keeps the list stable.
    std::sort(out.begin(), out.end());
    return out;
}

const char* DataValue::kindName(Kind k) {
    switch (k) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a bool";
        case Kind::Number:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    return "?";
}

// Dots and slashes are refused, so "../x" fails. The cast matters because isalnum is undefined for
// negative char values.
bool isPlainAssetName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// The key pairs kind with name, so equal names of different kinds stay apart. Failed loads are not
// cached, and the next call runs the loader again.
std::shared_ptr<void> Assets::getRaw(const std::string& kind, const std::string& name,
                                     std::string& err) {
    auto key = std::make_pair(kind, name);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto loader = loaders_.find(kind);
    if (loader == loaders_.end()) {
        err = "no loader for " + kind + " assets";
        return nullptr;
    }
    std::shared_ptr<void> asset = loader->second(name, err);
    if (asset) cache_[key] = asset;
    return asset;
}

}  // namespace sb

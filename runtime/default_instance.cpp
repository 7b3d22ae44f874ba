// The program-wide references of the default instances.
#include "runtime/default_instance.h"

#include <map>

namespace runtime {

namespace {
// Never destroyed: when the X server goes away, Qt ends the process with exit() from inside
// the event loop, and a form destroyed by the static destructors would take its window down
// after parts of Qt are gone. A run that ends normally empties it (releaseDefaultInstances).
std::map<std::type_index, std::shared_ptr<void>> &references()
{
    static auto &refs = *new std::map<std::type_index, std::shared_ptr<void>>;
    return refs;
}
} // namespace

namespace detail {
std::shared_ptr<void> &programWideReference(std::type_index type) { return references()[type]; }

bool hasProgramWideReference(std::type_index type)
{
    const auto found = references().find(type);
    return found != references().end() && found->second;
}
} // namespace detail

void releaseDefaultInstances()
{
    // Release one by one: a form's destruction must not run while the map is being destroyed.
    auto &refs = references();
    while (!refs.empty()) {
        const std::shared_ptr<void> released = std::move(refs.begin()->second);
        refs.erase(refs.begin());
    }
}

} // namespace runtime

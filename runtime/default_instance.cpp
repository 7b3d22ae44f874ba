// The program-wide references of the default instances.
#include "runtime/default_instance.h"

#include <map>

namespace runtime {

namespace {
std::map<std::type_index, std::shared_ptr<void>> &references()
{
    static std::map<std::type_index, std::shared_ptr<void>> refs;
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

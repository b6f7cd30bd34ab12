#include "catalogue/resourcesource.h"

extern "C" {
// Defined in embedded.S, which includes the packed catalogue blob verbatim.
extern const char kestrix_catalogue_blob[];
extern const char kestrix_catalogue_blob_end[];
}

namespace kx {

const EmbeddedResources& EmbeddedResources::instance()
{
    static const EmbeddedResources resources(kestrix_catalogue_blob,
                                             kestrix_catalogue_blob_end - kestrix_catalogue_blob);
    return resources;
}

} // namespace kx

// unpackLayout on arbitrary package bytes. What it accepts holds only image names a package may
// hold, each within its cap and all within the total, and nothing it refuses goes unexplained.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Drawlet/packages/PackageFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PackageReading reading = unpackLayout(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reading.package) {
        if (reading.refusal.empty()) std::abort();
        return 0;
    }
    std::size_t total = 0;
    for (const PackedImage& image : reading.package->images) {
        if (!checkPackageImageName(image.name).empty() || image.bytes.size() > packageImageLimit)
            std::abort();
        total += image.bytes.size();
    }
    if (total > packageImagesLimit || reading.package->images.size() > packageImageCountLimit) std::abort();
    return 0;
}

#pragma once
// A layout package: one zip archive holding "layout.json" (the layout in its file form, each
// image named "images/<file name>") and, under "images/", every image the layout uses, stored
// byte for byte. A package comes from strangers: reading it checks it whole (names, links,
// sizes declared and real, the layout itself) before the caller may write anything.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Drawlet/layouts/LayoutFormat.h"
#include "Drawlet/layouts/LayoutStore.h"

constexpr const char* packageLayoutEntry = "layout.json";
constexpr const char* packageImagesFolder = "images/";
constexpr std::size_t packageImageLimit = 32u * 1024u * 1024u;   // one image
constexpr std::size_t packageImagesLimit = 128u * 1024u * 1024u; // all images together
constexpr std::size_t packageImageCountLimit = 1024;
// The whole file: the layout, the images and room for the archive's own records.
constexpr std::size_t packageFileLimit = layoutFileLimit + packageImagesLimit + 1024u * 1024u;

struct PackedImage {
    std::string name;  // a file name alone, as checkPackageImageName allows
    std::string bytes; // the file, as it was
};

struct Package {
    Layout layout; // a packed image's item names it "images/<name>"; other paths stay as they were
    std::vector<PackedImage> images;
};

// Empty when a package may hold an image of that name; else why not.
std::string checkPackageImageName(std::string_view name);

struct PackageBuild {
    std::string bytes;                // the archive; empty on failure
    std::string failure;              // why it could not be made
    std::size_t imageCount = 0;       // images packed
    std::vector<std::string> missing; // images that could not be read, each with why
};
// Reads every image the layout's items name (each file once) and packs them with the layout.
PackageBuild packLayout(Layout layout);

struct PackageReading {
    std::optional<Package> package;
    std::string refusal;            // why, when refused
    std::vector<std::string> notes; // what reading the layout forgave
};
PackageReading unpackLayout(std::string_view archive);

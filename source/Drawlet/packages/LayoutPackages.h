#pragma once
// Layouts shared with their images: export the open layout as a package file, import one (its
// images go to the data folder's "images" folder, its items point at them, and the layout joins
// the items or replaces them as a clipboard import does), and find the images a layout misses.
// Every operation says what it did in `status`; failures also go to the console, in one line.
//
// An item keeps naming its image by a Windows-style path: an unpacked image is named by its full
// path in the data folder ("C:/Users/me/.../Drawlet/images\logo.png"), which the drive map turns
// back into the file, so the loader, the path field and the browser need nothing new.

#include <string>
#include <string_view>
#include <vector>

#include "Drawlet/canvas/ItemChanges.h"

class Drawlet;

class LayoutPackages : public ItemChangeListener {
  public:
    explicit LayoutPackages(Drawlet& plugin);
    ~LayoutPackages() override;

    void exportPackage(const std::string& packagePath);               // a Windows-style file path
    void importPackage(const std::string& packagePath, bool replace); // replace: the layout, else add
    void findMissingImages(const std::string& folder);                // a Windows-style folder path

    std::vector<std::string> missingImages() const; // the file names the items' images are missing at
    // True once after a layout was opened or text imported whose images are missing.
    bool takeMissingImagesOffer();
    std::string suggestedPackagePath() const; // "<data folder>/packages/<layout name>.zip"
    std::string imagesFolder() const;         // the data folder's "images", as an item path

    std::string status;

    // --- ItemChangeListener
    void itemsChanged(std::string_view what) override;
    void itemsReplaced() override;

  private:
    void report(const std::string& line, bool console);

    Drawlet& plugin_;
    bool offerPending_ = false;
};

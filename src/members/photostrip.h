#pragma once
#include <QString>
#include <array>

class QWidget;

// The photos of a member being edited, as the photo dialog sees them: the
// member window keeps them; the dialog reads a slot and writes one back.
class PhotoStrip {
public:
    static constexpr int kMaxPhotos = 50;

    int zpsl = 0;      // photos in the strip
    int zpxh = 0;      // the selected photo, from 0
    std::array<QString, kMaxPhotos> zplj; // per slot: picture file
    std::array<QString, kMaxPhotos> jysm; // caption
    std::array<QString, kMaxPhotos> xxsm; // description

    // A new slot zpsl with its picture and caption; zpsl grows by one.
    // Nothing when the strip is full.
    virtual void addPhotoSlot(const QString& path, const QString& caption, const QString& description) = 0;
    // The slot shows a new picture and caption and keeps the new texts.
    virtual void setPhotoSlot(int slot, const QString& path, const QString& caption, const QString& description) = 0;
    // Removes the selected photo; the later ones move up one slot.
    virtual void removeSelectedPhoto() = 0;
    // The window that shows the strip (a parent for boxes; its end ends the edit).
    virtual QWidget* stripWindow() = 0;

protected:
    ~PhotoStrip() = default;
};

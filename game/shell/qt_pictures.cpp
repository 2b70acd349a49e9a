// SPDX-License-Identifier: MIT
#include "qt_pictures.h"

#include <future>
#include <map>
#include <mutex>

#include "assets/asset_loader.h"

namespace {
QImage DecodeAssetImage(const QString& name) {
    const std::optional<Picture> picture = LoadAssetPicture(name.toStdString());
    return picture ? ToImage(*picture) : QImage();
}

using ImageMap = std::map<QString, QImage>;

// The pictures decoded ahead: the thread's result until someone first asks, then the
// ones not handed out yet.
struct PreparedImages {
    std::mutex lock;
    std::future<ImageMap> decoding;
    ImageMap ready;

    // Callers hold `lock`. The first call waits for the decoding thread and moves its map into
    // `ready`; `get()` leaves the future invalid, so later calls return `ready` at once.
    ImageMap& Ready() {
        if (decoding.valid()) ready = decoding.get();
        return ready;
    }
};

PreparedImages& Prepared() {
    static PreparedImages prepared;
    return prepared;
}
}  // namespace

QImage LoadAssetImage(const QString& name) {
    {
        PreparedImages& prepared = Prepared();
        const std::lock_guard<std::mutex> hold(prepared.lock);
        ImageMap& ready = prepared.Ready();
        // The picture is moved out and erased, so each prepared name is handed out once; a second
        // request for it decodes again below.
        if (const auto found = ready.find(name); found != ready.end()) {
            QImage image = std::move(found->second);
            ready.erase(found);
            return image;
        }
    }
    // Decoding happens after the lock is released, so other callers are not held up by it.
    return DecodeAssetImage(name);
}

std::future<Pictures> DecodePicturesAhead(const QStringList& windowPictures) {
    // The core's pictures leave through this promise as soon as they are decoded, before the
    // window pictures; the future returned by `std::async` carries only the window map.
    auto pictures = std::make_shared<std::promise<Pictures>>();
    std::future<Pictures> core = pictures->get_future();
    PreparedImages& prepared = Prepared();
    const std::lock_guard<std::mutex> hold(prepared.lock);
    // Waits for any earlier decoding to finish, then drops the pictures it left untaken, before
    // the new thread starts.
    prepared.Ready().clear();
    // One thread, the core's pictures first: the window is made only after they are in.
    prepared.decoding = std::async(std::launch::async, [pictures, windowPictures] {
        pictures->set_value(LoadPictures());
        ImageMap images;
        for (const QString& name : windowPictures) images[name] = DecodeAssetImage(name);
        return images;
    });
    return core;
}

QStringList UntakenAssetImages() {
    PreparedImages& prepared = Prepared();
    const std::lock_guard<std::mutex> hold(prepared.lock);
    QStringList names;
    // `Ready()` blocks here, with the lock held, until the decoding thread is done.
    for (const auto& [name, image] : prepared.Ready()) names.append(name);
    return names;
}

QImage ToImage(const Picture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Setting the top byte makes every pixel fully opaque, as `Format_RGB32` expects.
        for (int x = 0; x < picture.width; ++x) line[x] = 0xFF000000u | picture.At(x, y);
    }
    return image;
}

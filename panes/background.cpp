/*
 * Keeps up to four painted pictures by size and variant, and paints one only when no match is
 * held. A target that is not pixel exact bypasses them and is painted directly; otherwise a
 * background is copied whole and a layer is laid over tile by tile.
 */
#include "panes/background.h"

#include "platform/dc.h"

TBackground::TPicture TBackground::Find(const QSize& size, const std::vector<int>& variant,
                                        const TPanePaint& paint)
{
    // Held during painting too, so paint must not call back into this object.
    std::lock_guard<std::mutex> lock(mutex_);
    for (const TPicture& picture : pictures_) {
        if (picture.size == size && picture.variant == variant)
            return picture;
    }
    // A few variants at most: a pane switches between its scales, and a new slot replaces
    // the picture of the old.
    constexpr size_t kPictures = 4;
    // The front is the one painted first, not the least used.
    if (pictures_.size() == kPictures)
        pictures_.erase(pictures_.begin());
    if (kind_ == TKind::Layer) {
        QImage layer = PaintLayer(size, paint);
        std::vector<QRect> tiles = PaintedTiles(layer);
        pictures_.push_back({size, variant, std::move(layer), std::move(tiles)});
    } else {
        pictures_.push_back({size, variant, PaintImage(size, paint), {}});
    }
    return pictures_.back();
}

QImage TBackground::Picture(const QSize& size, const std::vector<int>& variant,
                            const TPanePaint& paint)
{
    return Find(size, variant, paint).image;
}

void TBackground::Paint(TDC& dc, const QSize& size, const std::vector<int>& variant,
                        const TPanePaint& paint)
{
    if (!dc.PixelExact()) {
        paint(dc);
        return;
    }
    // A copy, since another thread may erase the entry once the lock is released.
    const TPicture picture = Find(size, variant, paint);
    if (kind_ == TKind::Background) {
        dc.Copy(0, 0, picture.image);
        return;
    }
    for (const QRect& tile : picture.tiles)
        dc.Over(0, 0, picture.image, tile);
}

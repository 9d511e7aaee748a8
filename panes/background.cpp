#include "panes/background.h"

#include "platform/dc.h"

QImage TBackground::Picture(const QSize& size, const std::vector<int>& variant,
                            const TPanePaint& paint)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const TPicture& picture : pictures_) {
        if (picture.size == size && picture.variant == variant)
            return picture.image;
    }
    // A few variants at most: a pane switches between its scales, and a new slot replaces
    // the picture of the old.
    constexpr size_t kPictures = 4;
    if (pictures_.size() == kPictures)
        pictures_.erase(pictures_.begin());
    pictures_.push_back(
        {size, variant, kind_ == TKind::Layer ? PaintLayer(size, paint) : PaintImage(size, paint)});
    return pictures_.back().image;
}

void TBackground::Paint(TDC& dc, const QSize& size, const std::vector<int>& variant,
                        const TPanePaint& paint)
{
    if (!dc.PixelExact())
        paint(dc);
    else if (kind_ == TKind::Layer)
        dc.Over(0, 0, Picture(size, variant, paint));
    else
        dc.Copy(0, 0, Picture(size, variant, paint));
}

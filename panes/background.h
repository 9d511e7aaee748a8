#pragma once

#include "panes/paint.h"

#include <QImage>
#include <mutex>
#include <vector>

class TDC;

// The part of a pane that changes seldom (axes and grid, which depend on its size and scale
// alone, or what the slots show), painted once for each variant: copying its picture costs a
// fraction of drawing it. The last few variants are kept. A background is painted on white; a
// layer, which lies over what changes often, on transparent and drawn over the pane.
class TBackground {
public:
    enum class TKind { Background, Layer };
    explicit TBackground(TKind kind = TKind::Background) : kind_(kind) {}

    // The picture of the variant, painted by paint at the first call for it.
    QImage Picture(const QSize& size, const std::vector<int>& variant, const TPanePaint& paint);

    // Onto dc, which shows white over the whole size for a background: the picture copied (a
    // layer's tiles that hold something drawn over) where a pixel of the pane is one device
    // pixel, and drawn by paint itself elsewhere, where a copy would not show the same pixels.
    void Paint(TDC& dc, const QSize& size, const std::vector<int>& variant,
               const TPanePaint& paint);

private:
    struct TPicture {
        QSize size;
        std::vector<int> variant;
        QImage image;
        std::vector<QRect> tiles;  // a layer's, where it holds something
    };

    TPicture Find(const QSize& size, const std::vector<int>& variant, const TPanePaint& paint);

    const TKind kind_;
    std::mutex mutex_;  // panes may be painted onto images on any thread
    std::vector<TPicture> pictures_;
};

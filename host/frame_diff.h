#pragma once
// Which rows of a frame differ from the frame on the window, so that the display uploads and
// presents only what changed. A still screen is redrawn in full on every frame; finding it
// unchanged costs one read of both frames, far less than an upload and a present.

struct image;

// Rows first..last, both included; empty when first > last.
struct HostRowBand {
    int first = 0;
    int last = -1;

    bool empty() const { return first > last; }
    int rows() const { return empty() ? 0 : last - first + 1; }
};

// The band from the first to the last row in which `frame` differs from `shown`; empty when the
// two are identical. Both are raw RGB565 images of the same size.
HostRowBand host_changedRows(const image* frame, const image* shown);

// Copies the rows of `band` from `from` to `to` (raw RGB565 images of the same size).
void host_copyRows(const image* from, image* to, HostRowBand band);

/*
 * Lays out aligned controls inside a client rectangle by handing out strips in a fixed order of
 * alignments: top, bottom, left, right, then client. Each strip shrinks the remaining `client`
 * before the next one is placed. Requests of any other alignment are never visited, so they keep
 * their current bounds.
 */
#include "framework/align.h"

#include <algorithm>
#include <numeric>

namespace dz::fw {

namespace {

// Sort key within one alignment: the edge nearest to the side the strips are taken from.
int Key(TAlign align, const Rect& r) {
  // Lower keys are placed first. Negating bottom and right puts the lowest or rightmost control
  // first, for example bottoms 80 and 60 give keys -80 and -60.
  switch (align) {
    case TAlign::alTop: return r.top;
    case TAlign::alBottom: return -r.bottom;
    case TAlign::alLeft: return r.left;
    case TAlign::alRight: return -r.right;
    default: return 0;
  }
}

}  // namespace

std::vector<Rect> ArrangeAligned(Rect client, std::span<const AlignRequest> requests) {
  std::vector<Rect> out(requests.size());
  for (std::size_t i = 0; i < requests.size(); ++i) out[i] = requests[i].bounds;
  // An inverted client rectangle is collapsed to zero width or height, so width() and height()
  // never go negative.
  client.right = std::max(client.right, client.left);
  client.bottom = std::max(client.bottom, client.top);

  for (TAlign align : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < requests.size(); ++i) {
      if (requests[i].align == align) order.push_back(i);
    }
    // The stable sort keeps request order among controls that share an edge.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return Key(align, requests[a].bounds) < Key(align, requests[b].bounds);
    });
    for (std::size_t i : order) {
      const Rect& b = requests[i].bounds;
      switch (align) {
        case TAlign::alTop:
          out[i] = Rect::fromSize(client.left, client.top, client.width(), b.height());
          // The strip keeps its full height, but the top is clamped to the bottom. A 100-high
          // strip in 80 of space is placed 100 high, and client.top stops at client.bottom.
          client.top = std::min(client.top + b.height(), client.bottom);
          break;
        case TAlign::alBottom:
          out[i] = Rect::fromSize(client.left, client.bottom - b.height(), client.width(), b.height());
          client.bottom = std::max(client.bottom - b.height(), client.top);
          break;
        case TAlign::alLeft:
          out[i] = Rect::fromSize(client.left, client.top, b.width(), client.height());
          client.left = std::min(client.left + b.width(), client.right);
          break;
        case TAlign::alRight:
          out[i] = Rect::fromSize(client.right - b.width(), client.top, b.width(), client.height());
          client.right = std::max(client.right - b.width(), client.left);
          break;
        // Every client-aligned request gets the same leftover rectangle. For example, client
        // {0,0,100,80} with a 20-high top strip and a 10-wide left strip leaves {10,20,100,80}.
        default: out[i] = client; break;
      }
    }
  }
  return out;
}

}  // namespace dz::fw

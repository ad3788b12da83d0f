#pragma once

// The decoration kinds that draw separate shapes near the words: each places
// its shapes clear of the context's field (moving or leaving out those that
// would meet it), records them there and, given a painter, draws them.
// Internal to the decoration painter.
namespace vellumo::decor {

struct DecorContext;

void paintBlobs(DecorContext &d);
void paintArc(DecorContext &d);
void paintSparkles(DecorContext &d);
void paintDots(DecorContext &d);
void paintBurst(DecorContext &d);
void paintRings(DecorContext &d);

} // namespace vellumo::decor

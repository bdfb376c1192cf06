#include "fx/VoronoiGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>
#include <queue>

namespace {

constexpr double kEps = 1e-9;

struct Site {
    double x, y;
    VectorNode* node;
};

struct Circle;

// One arc of the beach line; `rightEdge` is the half-edge of this arc's cell traced by the
// breakpoint to its right (none for the last arc).
struct Arc {
    Site* site;
    Circle* circle = nullptr;
    HalfEdge* rightEdge = nullptr;
};

using ArcIt = std::list<Arc>::iterator;

struct Circle {
    double x, y;      // centre
    double sweepY;    // when the sweep reaches the top of the circle
    ArcIt arc;        // the arc that vanishes
    bool valid = true;
};

struct Event {
    double y, x;
    Site* site;      // site event, or
    Circle* circle;  // circle event
    std::size_t order = 0;  // earlier nodes first among equal points
};

struct Later {
    bool operator()(const Event& a, const Event& b) const {
        if (a.y != b.y) return a.y > b.y;
        if (a.x != b.x) return a.x > b.x;
        return a.order > b.order;
    }
};

// The x where the beach line passes from the left site's parabola to the right one's, for a
// sweep line at y = l above both (parabolas open downward, the beach line is their upper envelope).
double Breakpoint(const Site& a, const Site& b, double l) {
    const double da = 2.0 * (a.y - l);
    const double db = 2.0 * (b.y - l);
    if (std::abs(a.y - b.y) < kEps) return (a.x + b.x) / 2.0;
    if (std::abs(da) < kEps) return a.x;
    if (std::abs(db) < kEps) return b.x;
    const double qa = db - da;
    const double qb = -2.0 * db * a.x + 2.0 * da * b.x;
    const double qc = db * (a.x * a.x + a.y * a.y - l * l) - da * (b.x * b.x + b.y * b.y - l * l);
    const double disc = std::max(0.0, qb * qb - 4.0 * qa * qc);
    const double r1 = (-qb - std::sqrt(disc)) / (2.0 * qa);
    const double r2 = (-qb + std::sqrt(disc)) / (2.0 * qa);
    // The site nearer the sweep has the narrower parabola, which lies above between the roots.
    return a.y > b.y ? std::max(r1, r2) : std::min(r1, r2);
}

}  // namespace

struct VoronoiGenerator::Sweep {
    explicit Sweep(VoronoiGenerator& g) : gen(g) {}
    VoronoiGenerator& gen;
    std::list<Arc> beach;
    std::priority_queue<Event, std::vector<Event>, Later> events;
    std::vector<std::unique_ptr<Site>> sites;
    std::vector<std::unique_ptr<Circle>> circles;
    double sweepY = -std::numeric_limits<double>::infinity();

    std::pair<HalfEdge*, HalfEdge*> NewEdgePair(Site* left, Site* right) {
        auto a = std::make_unique<HalfEdge>();
        auto b = std::make_unique<HalfEdge>();
        a->node_ = left->node;
        b->node_ = right->node;
        a->twin_ = b.get();
        b->twin_ = a.get();
        std::pair<HalfEdge*, HalfEdge*> pair{a.get(), b.get()};
        gen.edges_.push_back(std::move(a));
        gen.edges_.push_back(std::move(b));
        return pair;
    }

    static void Link(HalfEdge* from, HalfEdge* to) {
        from->next_ = to;
        to->prev_ = from;
    }

    void Invalidate(Arc& arc) {
        if (arc.circle) arc.circle->valid = false;
        arc.circle = nullptr;
    }

    void CheckCircle(ArcIt mid) {
        if (mid == beach.begin()) return;
        auto next = std::next(mid);
        if (next == beach.end()) return;
        const Site& a = *std::prev(mid)->site;
        const Site& b = *mid->site;
        const Site& c = *next->site;
        if (a.node == c.node) return;
        // The middle arc only shrinks to nothing when the three sites turn counter-clockwise.
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cross <= kEps) return;
        const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
        const double d = 2.0 * (bx * cy - by * cx);
        if (std::abs(d) < kEps) return;
        const double ux = (cy * (bx * bx + by * by) - by * (cx * cx + cy * cy)) / d;
        const double uy = (bx * (cx * cx + cy * cy) - cx * (bx * bx + by * by)) / d;
        const double r = std::sqrt(ux * ux + uy * uy);
        auto circle = std::make_unique<Circle>(Circle{a.x + ux, a.y + uy, a.y + uy + r, mid});
        if (circle->sweepY < sweepY - 1e-7) return;
        mid->circle = circle.get();
        events.push(Event{circle->sweepY, circle->x, nullptr, circle.get()});
        circles.push_back(std::move(circle));
    }

    void AddSite(Site* s) {
        if (beach.empty()) {
            beach.push_back(Arc{s});
            return;
        }
        ArcIt arc = beach.begin();
        for (; std::next(arc) != beach.end(); ++arc) {
            if (s->x <= Breakpoint(*arc->site, *std::next(arc)->site, sweepY)) break;
        }
        if (std::abs(arc->site->y - s->y) < kEps && std::next(arc) == beach.end()) {
            // Sites on the first row: side by side, split by a vertical edge.
            auto [left, right] = NewEdgePair(arc->site, s);
            (void)right;
            arc->rightEdge = left;
            beach.push_back(Arc{s});
            return;
        }
        Invalidate(*arc);
        auto [onOld, onNew] = NewEdgePair(arc->site, s);
        Arc tail{arc->site, nullptr, arc->rightEdge};
        arc->rightEdge = onOld;
        ArcIt mid = beach.insert(std::next(arc), Arc{s, nullptr, onNew});
        ArcIt right = beach.insert(std::next(mid), tail);
        CheckCircle(arc);
        CheckCircle(right);
    }

    void Vanish(Circle* circle) {
        ArcIt mid = circle->arc;
        ArcIt left = std::prev(mid);
        ArcIt right = std::next(mid);
        auto vertex = std::make_unique<CircleEvent>(static_cast<float>(circle->x), static_cast<float>(circle->y));
        CircleEvent* v = vertex.get();
        gen.vertices_.push_back(std::move(vertex));

        HalfEdge* leftEnds = left->rightEdge;  // left cell, ends at v
        HalfEdge* midEnds = mid->rightEdge;    // middle cell, ends at v
        leftEnds->target_ = v;
        midEnds->target_ = v;
        auto [onLeft, onRight] = NewEdgePair(left->site, right->site);
        onRight->target_ = v;
        Link(leftEnds, onLeft);
        Link(midEnds, leftEnds->twin_);
        Link(onRight, midEnds->twin_);
        left->rightEdge = onLeft;

        Invalidate(*left);
        Invalidate(*right);
        beach.erase(mid);
        CheckCircle(left);
        CheckCircle(right);
    }

    void Run() {
        const Site* last = nullptr;
        while (!events.empty()) {
            Event e = events.top();
            events.pop();
            if (e.circle && !e.circle->valid) continue;
            sweepY = std::max(sweepY, e.y);
            if (e.site) {
                // A site on top of an earlier one has no cell of its own.
                if (last && std::abs(last->x - e.site->x) < kEps && std::abs(last->y - e.site->y) < kEps) continue;
                last = e.site;
                AddSite(e.site);
            } else {
                e.circle->arc->circle = nullptr;
                Vanish(e.circle);
            }
        }
    }
};

VoronoiGenerator::VoronoiGenerator(std::vector<VectorNode>& nodes) : nodes_(&nodes) { QueueSites(); }

VoronoiGenerator::~VoronoiGenerator() {
    for (auto& node : *nodes_) node.SetHalfEdge(nullptr);
}

void VoronoiGenerator::QueueSites() {
    queued_.clear();
    for (auto& node : *nodes_) queued_.push_back(&node);
}

void VoronoiGenerator::CreateDiagram() {
    if (queued_.empty()) return;
    Sweep sweep(*this);
    for (VectorNode* node : queued_) {
        if (!std::isfinite(node->x()) || !std::isfinite(node->y())) continue;  // no cell for such a site
        auto site = std::make_unique<Site>(Site{node->x(), node->y(), node});
        sweep.events.push(Event{site->y, site->x, site.get(), nullptr, sweep.sites.size()});
        sweep.sites.push_back(std::move(site));
    }
    queued_.clear();
    sweep.Run();
    // An open cell starts at the first edge of its chain so that Next walks all of it.
    for (const auto& edge : edges_) {
        VectorNode* node = edge->node_;
        if (!node->halfEdge() || (edge->prev_ == nullptr && node->halfEdge()->prev_ != nullptr)) node->SetHalfEdge(edge.get());
    }
}

void VoronoiGenerator::Clear() {
    for (auto& node : *nodes_) node.SetHalfEdge(nullptr);
    edges_.clear();
    vertices_.clear();
    queued_.clear();
}

void VoronoiGenerator::Rebuild() {
    Clear();
    QueueSites();
    CreateDiagram();
}

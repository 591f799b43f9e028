/*
 * Turns walkable triangles into a navigation mesh that can be re-carved at run time. BakeNavMesh
 * checks its input and hands over to a one-shot NavMeshBakeJob, whose Run fixes the tile grid,
 * sorts triangles into tiles, voxelises the tiles on several threads and then assembles the result
 * on the calling thread. Workers share the configuration and buckets read-only and write to
 * separate entries of results_, so no lock is needed. Layer memory stays with results_ until the
 * tile cache accepts it, and what remains is freed before Run returns.
 */
#include "engine/navigation/detail/NavMeshBaker.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/detail/BakeSources.h"
#include "engine/navigation/detail/NavMeshData.h"
#include "engine/navigation/detail/TileCacheSupport.h"

namespace Engine::NavDetail {

namespace {
// Polygon refs are 32 bits: 10 go to the salt, the rest are split between tiles and polygons.
// Keeping 10 bits for polygons leaves room for 1024 per tile, which carving never approaches.
constexpr int kRefBits = 22;
// With 22 bits to share, this leaves at most 12 for tiles, so a mesh holds up to 4096 of them.
constexpr int kMinPolyBits = 10;
constexpr int kMaxLayersPerTile = 32;
constexpr int kQueryNodes = 4096;
constexpr int kPathQueryNodes = 8192;
constexpr size_t kInitialScratch = 64 * 1024;

// Keeps Recast's first error for the bake report; Recast logs nothing else we need.
class BakeLog final : public rcContext {
 public:
  // Logging has to be enabled here, because rcContext drops messages before doLog when it is off.
  BakeLog() : rcContext(true) { enableTimer(false); }
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
  }
};

struct LayerBlob {
  unsigned char* data = nullptr;  // dtAlloc'd; the tile cache owns it once added
  int size = 0;
};

struct TileResult {
  std::vector<LayerBlob> layers;
  std::string error;
};

// RAII for Recast's intermediate products of one tile.
struct TileWork {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcHeightfieldLayerSet* lset = nullptr;
  // Also runs on the early returns of RasterizeTile. Stages not reached leave their pointer null,
  // which Recast's free functions accept.
  ~TileWork() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeHeightfieldLayerSet(lset);
  }
};

// Smallest number of bits whose power of two is at least v: 5 gives 3, 8 gives 3, and both 0 and 1
// give 0.
int NextPow2Bits(unsigned int v) {
  int bits = 0;
  while ((1u << bits) < v)
    ++bits;
  return bits;
}
}  // namespace

// Friend of NavMeshData: builds one from the sources, stage by stage.
class NavMeshBakeJob {
 public:
  NavMeshBakeJob(const BakeSources& sources, const NavMeshSettings& s) : sources_(sources), settings_(s) {}

  // The stages depend on this order: Configure sizes results_, BucketTriangles needs the grid, and
  // RasterizeAll needs the buckets. `error` must be empty on entry, since a non-empty one is taken
  // as a failure.
  std::unique_ptr<NavMeshData> Run(std::string& error, BakeReport* report, int threads) {
    if (!Configure(error)) return nullptr;
    BucketTriangles();
    RasterizeAll(threads);
    // Reads the results in tile order, so the reported error is that of the lowest failing tile,
    // whichever thread finished first.
    for (TileResult& r : results_)
      if (!r.error.empty() && error.empty()) error = r.error;
    int layers = 0;
    for (TileResult& r : results_)
      layers += static_cast<int>(r.layers.size());
    // Filled before the error check, so a bake that fails after Configure still reports its grid
    // and layer count.
    if (report) *report = {tilesWide_, tilesHigh_, layers, sources_.geometry.TriangleCount()};
    std::unique_ptr<NavMeshData> data;
    if (error.empty()) {
      if (layers == 0)
        error = "no walkable ground: nothing of the surfaces is flat and clear enough";
      else
        data = Assemble(layers, error);
    }
    // Must come after Assemble, which nulls the pointers it has handed to the cache. On failure
    // this frees layers that were never handed over.
    FreeUnusedLayers();
    if (!error.empty()) return nullptr;
    return data;
  }

 private:
  bool Configure(std::string& error) {
    const NavMeshSettings& s = settings_;
    std::memset(&cfg_, 0, sizeof cfg_);
    cfg_.cs = s.CellSize;
    cfg_.ch = s.CellHeight;
    cfg_.walkableSlopeAngle = s.AgentMaxSlope;
    // Height and radius round up and climb rounds down, so voxel rounding never makes the agent
    // smaller or more capable. With CellHeight 0.2, a height of 1.9 becomes 10 cells and a climb
    // of 0.5 becomes 2; a radius of 0.4 with CellSize 0.25 becomes 2.
    cfg_.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / s.CellHeight));
    cfg_.walkableClimb = static_cast<int>(std::floor(s.AgentMaxClimb / s.CellHeight));
    cfg_.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / s.CellSize));
    cfg_.maxSimplificationError = s.EdgeMaxError;
    cfg_.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg_.tileSize = s.TileSize;
    cfg_.borderSize = cfg_.walkableRadius + 3;  // room for erosion and region growth at tile edges
    // Each tile is voxelised with a border on both sides. A radius of 2 cells gives a border of 5,
    // so a 64-cell tile works on a 74-cell grid.
    cfg_.width = cfg_.tileSize + cfg_.borderSize * 2;
    cfg_.height = cfg_.tileSize + cfg_.borderSize * 2;

    Bounds geo = sources_.geometry.GetBounds();
    Vector3 amin = sources_.area.Min(), amax = sources_.area.Max();
    origin_[0] = amin.x;
    // The floor of the grid lies one cell below the lowest vertex, and its top one agent height
    // above the highest. Horizontally the area decides the extent, not the geometry.
    origin_[1] = geo.Min().y - s.CellHeight;
    origin_[2] = amin.z;
    top_ = geo.Max().y + s.AgentHeight;
    int cellsX = static_cast<int>(std::ceil((amax.x - amin.x) / s.CellSize));
    int cellsZ = static_cast<int>(std::ceil((amax.z - amin.z) / s.CellSize));
    // Integer division rounded up, so a partly covered strip still gets a tile: 130 cells with
    // TileSize 64 give 193 / 64 = 3 tiles.
    tilesWide_ = std::max(1, (cellsX + s.TileSize - 1) / s.TileSize);
    tilesHigh_ = std::max(1, (cellsZ + s.TileSize - 1) / s.TileSize);
    long long tiles = static_cast<long long>(tilesWide_) * tilesHigh_;
    // The product is taken in 64 bits so that a huge area reaches this check without overflowing.
    // It counts grid columns only; Assemble checks again with the layers, of which one column can
    // have several.
    if (tiles > (1LL << (kRefBits - kMinPolyBits))) {
      error = "the walkable area (" + std::to_string(static_cast<int>(amax.x - amin.x)) + " x " +
              std::to_string(static_cast<int>(amax.z - amin.z)) + " m) needs " + std::to_string(tiles) +
              " tiles; at most " + std::to_string(1 << (kRefBits - kMinPolyBits)) +
              " fit: raise CellSize or TileSize";
      return false;
    }
    // Recast stores span heights in a limited number of bits, so the whole vertical range, counted
    // in cells, has to fit.
    if ((top_ - origin_[1]) / s.CellHeight > RC_SPAN_MAX_HEIGHT) {
      error = "the level is too tall for CellHeight " + std::to_string(s.CellHeight);
      return false;
    }
    // Sized once, before any worker starts; the workers keep references into this vector, so it
    // must not grow while they run.
    results_.resize(static_cast<size_t>(tiles));
    return true;
  }

  float TileSpan() const { return static_cast<float>(cfg_.tileSize) * cfg_.cs; }

  // Neighbouring tiles overlap by their borders. With a span of 16, a border of 1.25 and the
  // origin at 0, tile 1 covers 14.75 to 33.25 along its axis. The vertical range is the same for
  // every tile.
  void TileBounds(int tx, int ty, float* bmin, float* bmax) const {
    float border = static_cast<float>(cfg_.borderSize) * cfg_.cs;
    bmin[0] = origin_[0] + static_cast<float>(tx) * TileSpan() - border;
    bmin[1] = origin_[1];
    bmin[2] = origin_[2] + static_cast<float>(ty) * TileSpan() - border;
    bmax[0] = origin_[0] + static_cast<float>(tx + 1) * TileSpan() + border;
    bmax[1] = top_;
    bmax[2] = origin_[2] + static_cast<float>(ty + 1) * TileSpan() + border;
  }

  // Each tile rasterises only the triangles that reach into it (border included).
  void BucketTriangles() {
    const std::vector<float>& v = sources_.geometry.Vertices();
    const std::vector<int>& t = sources_.geometry.Triangles();
    buckets_.assign(results_.size(), {});
    float border = static_cast<float>(cfg_.borderSize) * cfg_.cs;
    // The clamp is needed because widening by the border can give -1 or count for triangles at the
    // rim of the area.
    auto tileOf = [&](float w, int axis, int count) {
      int i = static_cast<int>(std::floor((w - origin_[axis]) / TileSpan()));
      return std::clamp(i, 0, count - 1);
    };
    for (int tri = 0; tri < sources_.geometry.TriangleCount(); ++tri) {
      float mn[3] = {1e30f, 1e30f, 1e30f}, mx[3] = {-1e30f, -1e30f, -1e30f};
      for (int k = 0; k < 3; ++k) {
        const float* p = &v[static_cast<size_t>(t[static_cast<size_t>(tri) * 3 + k]) * 3];
        for (int a = 0; a < 3; ++a) {
          mn[a] = std::min(mn[a], p[a]);
          mx[a] = std::max(mx[a], p[a]);
        }
      }
      float areaMaxX = origin_[0] + TileSpan() * static_cast<float>(tilesWide_) + border;
      float areaMaxZ = origin_[2] + TileSpan() * static_cast<float>(tilesHigh_) + border;
      // Triangles wholly outside the bordered area are dropped first; otherwise the clamp in
      // tileOf would pile them into the edge tiles.
      if (mx[0] < origin_[0] - border || mx[2] < origin_[2] - border || mn[0] > areaMaxX || mn[2] > areaMaxZ)
        continue;
      // Widening the triangle by the border finds each tile whose border it enters. With a span of
      // 16 and a border of 1.25, a triangle from x 15 to 15.5 is looked up from 13.75 to 16.75 and
      // lands in tiles 0 and 1. Only its bounding rectangle is tested, so a diagonal triangle may
      // enter buckets it does not touch.
      int x0 = tileOf(mn[0] - border, 0, tilesWide_), x1 = tileOf(mx[0] + border, 0, tilesWide_);
      int z0 = tileOf(mn[2] - border, 2, tilesHigh_), z1 = tileOf(mx[2] + border, 2, tilesHigh_);
      for (int tz = z0; tz <= z1; ++tz)
        for (int tx = x0; tx <= x1; ++tx)
          buckets_[static_cast<size_t>(tz * tilesWide_ + tx)].push_back(tri);
    }
  }

  void RasterizeAll(int threads) {
    int n = static_cast<int>(results_.size());
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1. More
    // threads than tiles would have nothing to do.
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, n);
    std::atomic<int> next{0};
    auto worker = [&] {
      BakeLog log;
      std::vector<int> tris;
      std::vector<unsigned char> areas;
      // The atomic counter gives each tile to exactly one worker, and slow tiles balance
      // themselves out. The index is row by row: with 3 tiles across, 7 is tile 1,2. The log and
      // both vectors belong to one worker and are reused from tile to tile.
      for (int i = next++; i < n; i = next++)
        RasterizeTile(i % tilesWide_, i / tilesWide_, log, tris, areas);
    };
    // The calling thread works too; helpers that cannot be started leave it more tiles.
    std::vector<std::thread> helpers;
    try {
      for (int i = 1; i < threads; ++i)
        helpers.emplace_back(worker);
    } catch (const std::system_error&) {
    }
    worker();
    // All helpers must be joined before returning, since they use `next` and the job's members by
    // reference.
    for (std::thread& th : helpers)
      th.join();
  }

  void RasterizeTile(int tx, int ty, BakeLog& log, std::vector<int>& tris,
                     std::vector<unsigned char>& areas) {
    TileResult& out = results_[static_cast<size_t>(ty * tilesWide_ + tx)];
    const std::vector<int>& bucket = buckets_[static_cast<size_t>(ty * tilesWide_ + tx)];
    // A tile without triangles is not an error; it simply contributes no layers.
    if (bucket.empty()) return;
    const std::vector<int>& all = sources_.geometry.Triangles();
    tris.clear();
    for (int tri : bucket)
      tris.insert(tris.end(), all.begin() + tri * 3, all.begin() + tri * 3 + 3);
    int nt = static_cast<int>(bucket.size());
    // Zero marks a triangle as unwalkable. rcMarkWalkableTriangles only raises those within the
    // slope limit, so values left from the previous tile have to be cleared.
    areas.assign(static_cast<size_t>(nt), 0);

    // A private copy, because the tile's bounds are written into it while other workers read cfg_.
    rcConfig tcfg = cfg_;
    TileBounds(tx, ty, tcfg.bmin, tcfg.bmax);
    TileWork w;
    // The log outlives the tile, so an error from an earlier one would otherwise be quoted here.
    log.firstError.clear();
    auto fail = [&](const char* stage) {
      out.error = std::string("tile ") + std::to_string(tx) + "," + std::to_string(ty) + ": " + stage +
                  (log.firstError.empty() ? "" : " (" + log.firstError + ")");
    };
    const float* verts = sources_.geometry.Vertices().data();
    int nv = sources_.geometry.VertexCount();
    w.solid = rcAllocHeightfield();
    if (!w.solid ||
        !rcCreateHeightfield(&log, *w.solid, tcfg.width, tcfg.height, tcfg.bmin, tcfg.bmax, tcfg.cs, tcfg.ch))
      return fail("heightfield");
    rcMarkWalkableTriangles(&log, tcfg.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&log, verts, nv, tris.data(), areas.data(), nt, *w.solid, tcfg.walkableClimb))
      return fail("rasterization");
    // The order matters: the first filter makes low obstacles such as kerbs walkable, and the
    // ledge filter then has to judge those spans too. The last removes spans with too little
    // headroom.
    rcFilterLowHangingWalkableObstacles(&log, tcfg.walkableClimb, *w.solid);
    rcFilterLedgeSpans(&log, tcfg.walkableHeight, tcfg.walkableClimb, *w.solid);
    rcFilterWalkableLowHeightSpans(&log, tcfg.walkableHeight, *w.solid);
    w.chf = rcAllocCompactHeightfield();
    if (!w.chf || !rcBuildCompactHeightfield(&log, tcfg.walkableHeight, tcfg.walkableClimb, *w.solid, *w.chf))
      return fail("compact heightfield");
    // Pulls the walkable area back from walls and drops by the agent's radius, so that a path for
    // the agent's centre keeps its body clear.
    if (!rcErodeWalkableArea(&log, tcfg.walkableRadius, *w.chf)) return fail("erosion");
    w.lset = rcAllocHeightfieldLayerSet();
    if (!w.lset || !rcBuildHeightfieldLayers(&log, *w.chf, tcfg.borderSize, tcfg.walkableHeight, *w.lset))
      return fail("layers");
    // At most 32 layers of a tile are kept.
    int nlayers = std::min(w.lset->nlayers, kMaxLayersPerTile);
    for (int i = 0; i < nlayers; ++i) {
      const rcHeightfieldLayer& layer = w.lset->layers[i];
      dtTileCacheLayerHeader header;
      std::memset(&header, 0, sizeof header);
      header.magic = DT_TILECACHE_MAGIC;
      header.version = DT_TILECACHE_VERSION;
      header.tx = tx;
      header.ty = ty;
      header.tlayer = i;
      dtVcopy(header.bmin, layer.bmin);
      dtVcopy(header.bmax, layer.bmax);
      // The header keeps these sizes in one byte each, so a layer's side has to fit in 255 cells.
      header.width = static_cast<unsigned char>(layer.width);
      header.height = static_cast<unsigned char>(layer.height);
      header.minx = static_cast<unsigned char>(layer.minx);
      header.maxx = static_cast<unsigned char>(layer.maxx);
      header.miny = static_cast<unsigned char>(layer.miny);
      header.maxy = static_cast<unsigned char>(layer.maxy);
      header.hmin = static_cast<unsigned short>(layer.hmin);
      header.hmax = static_cast<unsigned short>(layer.hmax);
      LayerBlob blob;
      RawLayerCompressor compressor;
      // Allocates blob.data, which passes to `out`. If a later layer fails, the ones already
      // stored stay there and FreeUnusedLayers releases them.
      if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                               &blob.data, &blob.size)))
        return fail("tile cache layer");
      out.layers.push_back(blob);
    }
  }

  // Builds in dependency order: mesh, scratch memory, cache, layers, mesh tiles, queries. Each
  // failure returns early and leaves the half-built object to the NavMeshData destructor.
  std::unique_ptr<NavMeshData> Assemble(int layers, std::string& error) {
    const NavMeshSettings& s = settings_;
    auto data = std::make_unique<NavMeshData>();
    data->limits_ = {s.CellSize,
                     s.CellHeight,
                     s.AgentRadius,
                     s.AgentHeight,
                     s.AgentMaxClimb,
                     s.SampleDistance,
                     s.MaxPathIterationsPerFrame,
                     s.MaxTileRebuildsPerFrame,
                     s.MaxObstacles};
    data->tilesWide_ = tilesWide_;
    data->tilesHigh_ = tilesHigh_;
    // Every layer becomes a mesh tile of its own, so layers are what the tile bits must count. 300
    // layers need 9 bits, giving 512 tiles and 13 bits, or 8192 polygons, for each.
    int tileBits = NextPow2Bits(static_cast<unsigned int>(layers));
    if (tileBits > kRefBits - kMinPolyBits) {
      error = std::to_string(layers) + " mesh tiles are too many: raise CellSize or TileSize";
      return nullptr;
    }
    dtNavMeshParams mp;
    std::memset(&mp, 0, sizeof mp);
    dtVcopy(mp.orig, origin_);
    mp.tileWidth = TileSpan();
    mp.tileHeight = TileSpan();
    mp.maxTiles = 1 << tileBits;
    mp.maxPolys = 1 << (kRefBits - tileBits);
    data->mesh_ = dtAllocNavMesh();
    if (!data->mesh_ || dtStatusFailed(data->mesh_->init(&mp))) {
      error = "the navigation mesh could not be set up";
      return nullptr;
    }

    dtTileCacheParams tp;
    std::memset(&tp, 0, sizeof tp);
    dtVcopy(tp.orig, origin_);
    tp.cs = s.CellSize;
    tp.ch = s.CellHeight;
    tp.width = s.TileSize;
    tp.height = s.TileSize;
    // The tile cache takes the agent's sizes in world units, unlike rcConfig, which counts them in
    // cells.
    tp.walkableHeight = s.AgentHeight;
    tp.walkableRadius = s.AgentRadius;
    tp.walkableClimb = s.AgentMaxClimb;
    tp.maxSimplificationError = s.EdgeMaxError;
    tp.maxTiles = layers;
    tp.maxObstacles = s.MaxObstacles;
    data->scratch_ = std::make_unique<TileScratchAllocator>(kInitialScratch);
    data->cache_ = dtAllocTileCache();
    if (!data->cache_ || dtStatusFailed(data->cache_->init(&tp, data->scratch_.get(), data->compressor_.get(),
                                                           data->meshProcess_.get()))) {
      error = "the tile cache could not be set up";
      return nullptr;
    }
    for (TileResult& r : results_) {
      for (LayerBlob& blob : r.layers) {
        // The flag makes the cache free the blob with the tile. A refused blob keeps its pointer
        // and stays ours to free.
        dtStatus st = data->cache_->addTile(blob.data, blob.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr);
        if (dtStatusFailed(st)) {
          error = "the tile cache refused a layer";
          return nullptr;
        }
        blob.data = nullptr;  // owned by the cache now
      }
    }
    for (int ty = 0; ty < tilesHigh_; ++ty)
      for (int tx = 0; tx < tilesWide_; ++tx) {
        dtStatus st = data->cache_->buildNavMeshTilesAt(tx, ty, data->mesh_);
        // A build is repeated only while the scratch allocator reports that it ran out and grew;
        // other failures end the loop and the bake.
        while (dtStatusFailed(st) && data->scratch_->GrowIfExhausted())
          st = data->cache_->buildNavMeshTilesAt(tx, ty, data->mesh_);
        if (dtStatusFailed(st)) {
          error = "mesh tile " + std::to_string(tx) + "," + std::to_string(ty) + " could not be built";
          return nullptr;
        }
      }
    data->scratch_->EnsureHeadroom();
    data->query_ = dtAllocNavMeshQuery();
    data->pathQuery_ = dtAllocNavMeshQuery();
    if (!data->query_ || !data->pathQuery_ || dtStatusFailed(data->query_->init(data->mesh_, kQueryNodes)) ||
        dtStatusFailed(data->pathQuery_->init(data->mesh_, kPathQueryNodes))) {
      error = "the path queries could not be set up";
      return nullptr;
    }
    return data;
  }

  void FreeUnusedLayers() {
    for (TileResult& r : results_)
      for (LayerBlob& blob : r.layers)
        dtFree(blob.data);
  }

  // Both are references to the caller's objects, which have to outlive the job.
  const BakeSources& sources_;
  const NavMeshSettings& settings_;
  rcConfig cfg_;
  float origin_[3] = {0, 0, 0};
  float top_ = 0;
  int tilesWide_ = 0;
  int tilesHigh_ = 0;
  std::vector<std::vector<int>> buckets_;
  std::vector<TileResult> results_;
};

std::unique_ptr<NavMeshData> BakeNavMesh(const BakeSources& sources, const NavMeshSettings& settings,
                                         std::string& error, BakeReport* report, int threads) {
  error.clear();
  // Checked before the job exists, because Configure divides by CellSize, CellHeight and TileSize.
  if (std::string bad = settings.Validate(); !bad.empty()) {
    error = "bad settings: " + bad;
    return nullptr;
  }
  if (sources.geometry.Empty()) {
    error = "no walkable surfaces";
    return nullptr;
  }
  return NavMeshBakeJob(sources, settings).Run(error, report, threads);
}

}  // namespace Engine::NavDetail

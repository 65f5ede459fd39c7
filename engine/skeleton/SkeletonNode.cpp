/*
 * Loads skeletons, plays their animations and draws them as textured triangles. Nodes made from
 * the same files and scale share one read-only SkeletonData, while the pose, the animation state
 * and the baked tint textures belong to each node. On every update the animation writes the pose
 * and the world transforms are derived from it; drawing then walks the slots in draw order,
 * turning each into vertices that may be cut by an active clipping shape. Initialisation has to
 * succeed before any other method is called, because they use the skeleton and the animation state
 * without checking them.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/TextureCache.h"
#include "engine/skeleton/SkeletonJson.h"

namespace eng {
namespace {

// Loaded skeletons, shared by every node made from the same files and scale.
using DataKey = std::tuple<std::string, std::string, float>;
// The cache holds weak pointers, so data is freed with its last user. An expired entry stays in
// the map until the same key is loaded again.
std::map<DataKey, std::weak_ptr<const SkeletonData>>& dataCache() {
    static std::map<DataKey, std::weak_ptr<const SkeletonData>> cache;
    return cache;
}

unsigned char toByte(float channel) { return static_cast<unsigned char>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

}  // namespace

SkeletonNode* SkeletonNode::create(const std::string& jsonAssetPath, const std::string& atlasAssetPath, float scale,
                                   std::string* error) {
    // Zero is replaced before the key is built, so scales 0 and 1 share one cache entry.
    if (scale == 0) scale = 1;
    DataKey key{jsonAssetPath, atlasAssetPath, scale};
    // A key not seen before and one whose data has been freed both give null here, and both lead
    // to a load.
    std::shared_ptr<const SkeletonData> data = dataCache()[key].lock();
    if (!data) {
        std::string reason;
        auto atlas = std::make_shared<Atlas>();
        if (loadAtlas(atlasAssetPath, *atlas, reason)) {
            // Old atlases leave the page size out: the picture's own size decides.
            for (std::size_t page = 0; page < atlas->pages.size(); ++page) {
                if (atlas->pages[page].width > 0) continue;
                if (Texture* texture = TextureCache::instance().addImage(atlas->pages[page].image))
                    atlas->setPageSize(int(page), texture->pixelWidth(), texture->pixelHeight());
            }
            data = loadSkeletonJson(jsonAssetPath, atlas, scale, reason);
        }
        if (!data) {
            ENG_LOG_ERROR("%s", reason.c_str());
            if (error) *error = reason;
            return nullptr;
        }
        // Only a successful load is stored, so a failed one is tried again on the next call.
        dataCache()[key] = data;
    }
    return createWithData(std::move(data));
}

SkeletonNode* SkeletonNode::createWithData(std::shared_ptr<const SkeletonData> data) {
    return makeAutoreleased<SkeletonNode>(std::move(data));
}

bool SkeletonNode::init(std::shared_ptr<const SkeletonData> data) {
    if (!data) return false;
    if (data->atlas) {
        for (const AtlasPage& page : data->atlas->pages) {
            // A missing picture is logged once; a premultiplied one is kept straightened.
            TextureCache& cache = TextureCache::instance();
            Texture* texture = page.premultipliedAlpha ? cache.addPremultipliedImage(page.image) : cache.addImage(page.image);
            if (texture) texture->setSmooth(page.linearFilter);
            // A null is added too when a picture is missing. The list must stay parallel to the
            // atlas pages, since drawSlot indexes it by the region's page number.
            pageTextures_.emplace_back(texture);
        }
    }
    skeleton_.emplace(data);
    state_.emplace(data);
    scheduleUpdate();
    return true;
}

bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    // Track 0 is the only one supported; any other number fails before the animation state is
    // touched.
    if (track != 0 || !state_->setAnimation(name, loop)) {
        ENG_LOG_ERROR("%s: cannot set animation \"%s\" on track %d", skeleton_->data().path.c_str(), name.c_str(), track);
        return false;
    }
    return true;
}

bool SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (track != 0 || !state_->addAnimation(name, loop, delay)) {
        ENG_LOG_ERROR("%s: cannot queue animation \"%s\" on track %d", skeleton_->data().path.c_str(), name.c_str(), track);
        return false;
    }
    return true;
}

void SkeletonNode::setToSetupPose() {
    skeleton_->setToSetupPose();
    // World transforms are recomputed at once, so bounds and drawing show the new pose without
    // waiting for the next update.
    skeleton_->updateWorldTransform();
}

bool SkeletonNode::setSkin(const std::string& name) {
    bool ok = skeleton_->setSkin(name);
    skeleton_->updateWorldTransform();
    return ok;
}

bool SkeletonNode::setAttachment(const std::string& slot, const std::string& attachment) {
    return skeleton_->setAttachment(slot, attachment);
}

Rect SkeletonNode::skeletonBounds() const {
    float minX, minY, maxX, maxY;
    skeleton_->bounds(minX, minY, maxX, maxY);
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The order matters: advance time, write the pose into the skeleton, then derive world transforms
// from that pose. Drawing reads the result of the last step.
void SkeletonNode::update(float dt) {
    state_->update(dt);
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

void SkeletonNode::draw(DrawContext& context, const Affine& transform) {
    if (!context.draws()) return;
    const Color4 node = displayedColor4();
    std::vector<Vertex> vertices;
    clipper_.end();
    int clipEnd = -1;
    for (int slotIndex : skeleton_->drawOrder()) {
        const Slot& slot = skeleton_->slots()[std::size_t(slotIndex)];
        const Attachment* attachment = slot.attachment;
        // The slot is drawn before the clip's end is tested, so the end slot itself is still
        // clipped.
        drawSlot(context, transform, slotIndex, node, vertices);
        const bool boneActive = skeleton_->isBoneActive(skeleton_->data().slots[std::size_t(slotIndex)].bone);
        if (attachment && attachment->kind == AttachmentKind::Clipping && !clipper_.active() && boneActive) {
            // The first clip wins until its end slot has been drawn; no nesting.
            skeleton_->computeWorldVertices(slotIndex, scratchPositions_);
            clipper_.begin(scratchPositions_);
            clipEnd = attachment->clipEnd;
        } else if (clipper_.active() && slotIndex == clipEnd) {
            clipper_.end();
        }
    }
    // Closes a clip whose end slot did not come up after it in the draw order; such a clip covers
    // all remaining slots.
    clipper_.end();
}

void SkeletonNode::drawSlot(DrawContext& context, const Affine& transform, int slotIndex, Color4 node,
                            std::vector<Vertex>& vertices) {
    static constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    const SkeletonData& data = skeleton_->data();
    const Slot& slot = skeleton_->slots()[std::size_t(slotIndex)];
    const Attachment* attachment = slot.attachment;
    const AtlasRegion* region = skeleton_->slotRegion(slotIndex);
    if (!attachment || attachment->kind == AttachmentKind::Clipping || !region) return;
    std::size_t page = std::size_t(region->page);
    Texture* texture = page < pageTextures_.size() ? pageTextures_[page].get() : nullptr;
    if (!texture) return;
    int count = skeleton_->computeWorldVertices(slotIndex, scratchPositions_);
    Skeleton::computeUvs(*attachment, region, scratchUvs_);
    // The drawing loop reads two uv floats per vertex, so a shorter list skips the slot.
    if (count == 0 || scratchUvs_.size() < std::size_t(count) * 2) return;
    const SkeletonColor& s = skeleton_->color;
    const SkeletonColor& a = attachment->color;
    // Four tints multiply per channel: node, skeleton, slot and attachment. A white node with a
    // slot at 0.5 and the others at 1 gives 128.
    Color4 color{toByte(node.r / 255.f * s.r * slot.color.r * a.r), toByte(node.g / 255.f * s.g * slot.color.g * a.g),
                 toByte(node.b / 255.f * s.b * slot.color.b * a.b), toByte(node.a / 255.f * s.a * slot.color.a * a.a)};
    if (color.a == 0) return;
    if (data.slots[std::size_t(slotIndex)].hasDark) {
        const SkeletonColor& d = slot.dark;
        const Color4 dark{toByte(d.r), toByte(d.g), toByte(d.b), 255};
        if (dark != Color4{0, 0, 0, 255}) {  // a black dark colour is plain tinting
            // On success the uvs are rewritten to suit the new texture, and the light colour is
            // already in its pixels, so the vertices go back to the default colour. On null the
            // slot falls back to plain tinting.
            if (Texture* tinted = twoColorTexture(texture, *region, color, dark, scratchUvs_)) {
                texture = tinted;
                color = Color4{};
            }
        }
    }
    vertices.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        vertices[std::size_t(i)] = Vertex{{scratchPositions_[std::size_t(i) * 2], scratchPositions_[std::size_t(i) * 2 + 1]},
                                          color,
                                          {scratchUvs_[std::size_t(i) * 2], scratchUvs_[std::size_t(i) * 2 + 1]}};
    }
    // Blend modes other than additive are drawn as ordinary alpha blending.
    BlendMode blend = data.slots[std::size_t(slotIndex)].blend == SlotBlend::Additive ? BlendMode::Additive
                                                                                   : BlendMode::Alpha;
    const bool quad = attachment->kind == AttachmentKind::Region;
    const std::uint16_t* indices = quad ? kQuadIndices : attachment->triangles.data();
    const int indexCount = quad ? 6 : int(attachment->triangles.size());
    if (clipper_.active()) {
        scratchClipped_.clear();
        clipper_.clip(vertices.data(), indices, indexCount, scratchClipped_);
        // Clipping gives a plain list of triangles, so it is drawn without indices.
        if (!scratchClipped_.empty())
            context.drawTriangles(texture, transform, scratchClipped_.data(), int(scratchClipped_.size()), nullptr, 0, blend);
        return;
    }
    context.drawTriangles(texture, transform, vertices.data(), count, indices, indexCount, blend);
}

// Bakes one atlas region with both tints into a texture of its own and rewrites the uvs to match.
// Results are cached per node by region address and the two colours. The early null return leaves
// the uvs untouched.
Texture* SkeletonNode::twoColorTexture(Texture* page, const AtlasRegion& region, Color4 light, Color4 dark,
                                       std::vector<float>& uvs) {
    constexpr std::size_t kMaxTwoColorTextures = 64;  // an animated tint makes a new one each frame
    const Image& pixels = page->image();
    // A rotated region lies on its side in the page, so its sides swap: one of 30 by 50 covers 50
    // by 30 pixels there.
    const int width = region.rotated ? region.height : region.width, height = region.rotated ? region.width : region.height;
    if (pixels.empty() || width <= 0 || height <= 0 || region.x < 0 || region.y < 0 ||
        region.x + width > pixels.width() || region.y + height > pixels.height())
        return nullptr;
    auto pack = [](Color4 c) { return std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 | std::uint32_t(c.b) << 8 | c.a; };
    // Looking up a new key inserts an empty entry, so the size tested below already includes it.
    Ptr<Texture>& cached = twoColorTextures_[{&region, pack(light), pack(dark)}];
    if (!cached) {
        if (twoColorTextures_.size() > kMaxTwoColorTextures) {
            twoColorTextures_.clear();
            // Clearing the map destroys the entry that the reference above names, so the work
            // starts over. The map then holds one entry, and the second call does not clear again.
            return twoColorTexture(page, region, light, dark, uvs);
        }
        Image tinted(width, height);
        // Blends from dark to light by the pixel's value, rounding to nearest: 0 gives dark and
        // 255 gives light. With dark 100, light 200 and pixel 128 the result is 150.
        auto channel = [](int d, int l, int t) { return static_cast<unsigned char>((d * 255 + (l - d) * t + 127) / 255); };
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Color4 t = pixels.pixel(region.x + x, region.y + y);
                tinted.setPixel(x, y, Color4{channel(dark.r, light.r, t.r), channel(dark.g, light.g, t.g),
                                             channel(dark.b, light.b, t.b),
                                             static_cast<unsigned char>((t.a * light.a + 127) / 255)});
            }
        }
        cached = Texture::createFromImage(std::move(tinted));
        cached->setSmooth(page->isSmooth());
    }
    const float pageWidth = float(page->pixelWidth()), pageHeight = float(page->pixelHeight());
    // Converts page uvs to uvs within the region. On a page 1024 wide, with the region at x 256
    // and 128 wide, u 0.3125 is pixel 320 and becomes 64 / 128 = 0.5. A cached texture needs this
    // too, as the caller computes page uvs for every draw.
    for (std::size_t i = 0; i + 1 < uvs.size(); i += 2) {
        uvs[i] = (uvs[i] * pageWidth - float(region.x)) / float(width);
        uvs[i + 1] = (uvs[i + 1] * pageHeight - float(region.y)) / float(height);
    }
    return cached.get();
}

}  // namespace eng

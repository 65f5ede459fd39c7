#include "engine/skeleton/Skeleton.h"

#include <cassert>
#include <cmath>
#include <limits>

namespace eng {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
constexpr float kDegenerateScale = 1e-6f;  // parent axis shorter than this: no direction to keep

// A 2 x 2 matrix [a b; c d] acting on column vectors.
struct Matrix2 {
    float a = 1, b = 0, c = 0, d = 1;
    Matrix2 operator*(const Matrix2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
};

Matrix2 rotation(float radians) {
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, -sn, sn, cs};
}

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    assert(data_ && "a skeleton needs data");
    bones_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    skin_ = nullptr;
    setToSetupPose();
    updateWorldTransform();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& setup = data_->bones[i];
        Bone& bone = bones_[i];
        bone.x = setup.x, bone.y = setup.y, bone.rotation = setup.rotation;
        bone.scaleX = setup.scaleX, bone.scaleY = setup.scaleY;
        bone.shearX = setup.shearX, bone.shearY = setup.shearY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    drawOrder_.resize(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const SlotData& setup = data_->slots[i];
        slots_[i].color = setup.color;
        slots_[i].attachment = setup.attachment.empty() ? nullptr : findAttachment(static_cast<int>(i), setup.attachment);
        drawOrder_[i] = static_cast<int>(i);
    }
}

bool Skeleton::setSkin(const std::string& skinName) {
    const Skin* skin = nullptr;
    if (!skinName.empty()) {
        skin = data_->findSkin(skinName);
        if (!skin) return false;
    }
    skin_ = skin;
    skinName_ = skinName;
    // Slots showing their setup attachment pick it up from the new skin.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const std::string& name = slots_[i].attachment ? slots_[i].attachment->name : data_->slots[i].attachment;
        if (!name.empty()) slots_[i].attachment = findAttachment(static_cast<int>(i), name);
    }
    return true;
}

const Attachment* Skeleton::findAttachment(int slot, const std::string& attachmentName) const {
    if (skin_)
        if (const Attachment* found = skin_->find(slot, attachmentName)) return found;
    const Skin* fallback = data_->defaultSkin();
    return fallback ? fallback->find(slot, attachmentName) : nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    int slot = data_->findSlot(slotName);
    if (slot < 0) return false;
    if (attachmentName.empty()) {
        slots_[std::size_t(slot)].attachment = nullptr;
        return true;
    }
    const Attachment* attachment = findAttachment(slot, attachmentName);
    if (!attachment) return false;
    slots_[std::size_t(slot)].attachment = attachment;
    return true;
}

void Skeleton::updateWorldTransform() {
    for (std::size_t i = 0; i < bones_.size(); ++i) updateBone(i);
}

void Skeleton::updateBone(std::size_t index) {
    const BoneData& setup = data_->bones[index];
    Bone& bone = bones_[index];
    // Local matrix from rotation, shear and scale.
    float rx = (bone.rotation + bone.shearX) * kDegreesToRadians;
    float ry = (bone.rotation + 90 + bone.shearY) * kDegreesToRadians;
    Matrix2 local{std::cos(rx) * bone.scaleX, std::cos(ry) * bone.scaleY, std::sin(rx) * bone.scaleX,
                  std::sin(ry) * bone.scaleY};
    // The parent of the root is the skeleton itself.
    Matrix2 parent{scaleX, 0, 0, scaleY};
    float parentX = x, parentY = y;
    if (setup.parent >= 0) {
        const Bone& p = bones_[std::size_t(setup.parent)];
        parent = {p.a, p.b, p.c, p.d};
        parentX = p.worldX, parentY = p.worldY;
    }
    bone.worldX = parent.a * bone.x + parent.b * bone.y + parentX;
    bone.worldY = parent.c * bone.x + parent.d * bone.y + parentY;

    Matrix2 world;
    Matrix2 skeletonScale{scaleX, 0, 0, scaleY};
    if (setup.inherit == BoneInherit::Normal) {
        world = parent * local;
    } else if (setup.inherit == BoneInherit::OnlyTranslation) {
        world = skeletonScale * local;
    } else {
        // Split the parent (without the skeleton's own scale, so mirroring
        // still mirrors) into a rotation and what remains.
        Matrix2 q = parent;
        if (scaleX != 0 && scaleY != 0) q = Matrix2{1 / scaleX, 0, 0, 1 / scaleY} * parent;
        float determinant = q.a * q.d - q.b * q.c;
        if (setup.inherit == BoneInherit::NoRotationOrReflection) {
            // Keep the parent's scale along its own axes, not its turn or mirror.
            float axisX = std::sqrt(q.a * q.a + q.c * q.c);
            float angle = axisX > kDegenerateScale ? std::atan2(q.c, q.a) : 0;
            float axisY = axisX > kDegenerateScale ? std::fabs(determinant) / axisX : std::sqrt(q.b * q.b + q.d * q.d);
            world = skeletonScale * rotation(angle) * Matrix2{axisX, 0, 0, axisY} * rotation(-angle) * local;
        } else {
            // Drop the parent's scale: the bone's own x axis, carried through the
            // parent, gives its direction (a non-uniform parent bends it), and
            // scale and shear are the bone's alone. NoScale keeps a mirror too.
            float turn = bone.rotation * kDegreesToRadians;
            float boneAxisX = q.a * std::cos(turn) + q.b * std::sin(turn);
            float boneAxisY = q.c * std::cos(turn) + q.d * std::sin(turn);
            float direction = std::hypot(boneAxisX, boneAxisY) > kDegenerateScale
                                  ? std::atan2(boneAxisY, boneAxisX) : turn;
            float mirror = setup.inherit == BoneInherit::NoScale && determinant < 0 ? -1.0f : 1.0f;
            world = skeletonScale * rotation(direction) * Matrix2{1, 0, 0, mirror} * rotation(-turn) * local;
        }
    }
    bone.a = world.a, bone.b = world.b, bone.c = world.c, bone.d = world.d;
}

int Skeleton::computeWorldVertices(int slotIndex, std::vector<float>& vertices) const {
    vertices.clear();
    const Attachment* attachment = slots_[std::size_t(slotIndex)].attachment;
    if (!attachment) return 0;
    const Bone& bone = bones_[std::size_t(data_->slots[std::size_t(slotIndex)].bone)];
    auto toWorld = [&](const Bone& b, float px, float py) {
        vertices.push_back(b.a * px + b.b * py + b.worldX);
        vertices.push_back(b.c * px + b.d * py + b.worldY);
    };
    if (attachment->kind == AttachmentKind::Region) {
        const Attachment& r = *attachment;
        float left = -r.width / 2 * r.scaleX, bottom = -r.height / 2 * r.scaleY;
        float right = r.width / 2 * r.scaleX, top = r.height / 2 * r.scaleY;
        if (const AtlasRegion* region = r.region; region && region->originalWidth > 0 && region->originalHeight > 0) {
            float kx = r.width / static_cast<float>(region->originalWidth) * r.scaleX;
            float ky = r.height / static_cast<float>(region->originalHeight) * r.scaleY;
            left += static_cast<float>(region->offsetX) * kx;
            bottom += static_cast<float>(region->offsetY) * ky;
            right = left + static_cast<float>(region->width) * kx;
            top = bottom + static_cast<float>(region->height) * ky;
        }
        float cs = std::cos(r.rotation * kDegreesToRadians), sn = std::sin(r.rotation * kDegreesToRadians);
        const float corners[4][2] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
        for (const auto& corner : corners)
            toWorld(bone, corner[0] * cs - corner[1] * sn + r.x, corner[0] * sn + corner[1] * cs + r.y);
        return 4;
    }
    const std::vector<float>& v = attachment->vertices;
    int count = attachment->vertexCount();
    if (!attachment->weighted) {
        for (int i = 0; i < count; ++i) toWorld(bone, v[std::size_t(i) * 2], v[std::size_t(i) * 2 + 1]);
        return count;
    }
    std::size_t position = 0;
    for (int i = 0; i < count; ++i) {
        int influences = static_cast<int>(v[position++]);
        float wx = 0, wy = 0;
        for (int k = 0; k < influences; ++k, position += 4) {
            const Bone& b = bones_[std::size_t(v[position])];
            float px = v[position + 1], py = v[position + 2], weight = v[position + 3];
            wx += (b.a * px + b.b * py + b.worldX) * weight;
            wy += (b.c * px + b.d * py + b.worldY) * weight;
        }
        vertices.push_back(wx);
        vertices.push_back(wy);
    }
    return count;
}

void Skeleton::computeUvs(const Attachment& attachment, std::vector<float>& uvs) {
    uvs.clear();
    const AtlasRegion* region = attachment.region;
    if (attachment.kind == AttachmentKind::Region) {
        if (!region) {
            uvs = {0, 1, 0, 0, 1, 0, 1, 1};
            return;
        }
        const float u = region->u, v = region->v, u2 = region->u2, v2 = region->v2;
        if (region->rotated) uvs = {u2, v2, u, v2, u, v, u2, v};
        else uvs = {u, v2, u, v, u2, v, u2, v2};
        return;
    }
    if (!region || region->u2 == region->u || region->v2 == region->v) {
        uvs = attachment.uvs;
        return;
    }
    // Mesh uvs cover the original image: map them onto the packed box in the page.
    float packedW = static_cast<float>(region->rotated ? region->height : region->width);
    float packedH = static_cast<float>(region->rotated ? region->width : region->height);
    float pixelU = (region->u2 - region->u) / packedW, pixelV = (region->v2 - region->v) / packedH;
    float top = static_cast<float>(region->originalHeight - region->height - region->offsetY);
    for (std::size_t i = 0; i + 1 < attachment.uvs.size(); i += 2) {
        float ux = attachment.uvs[i] * static_cast<float>(region->originalWidth) - static_cast<float>(region->offsetX);
        float uy = attachment.uvs[i + 1] * static_cast<float>(region->originalHeight) - top;
        float px = region->rotated ? uy : ux;
        float py = region->rotated ? static_cast<float>(region->width) - ux : uy;
        uvs.push_back(region->u + px * pixelU);
        uvs.push_back(region->v + py * pixelV);
    }
}

void Skeleton::bounds(float& minX, float& minY, float& maxX, float& maxY) const {
    minX = minY = std::numeric_limits<float>::max();
    maxX = maxY = std::numeric_limits<float>::lowest();
    std::vector<float> vertices;
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        computeWorldVertices(static_cast<int>(slot), vertices);
        for (std::size_t i = 0; i + 1 < vertices.size(); i += 2) {
            minX = std::min(minX, vertices[i]), maxX = std::max(maxX, vertices[i]);
            minY = std::min(minY, vertices[i + 1]), maxY = std::max(maxY, vertices[i + 1]);
        }
    }
    if (minX > maxX) minX = minY = maxX = maxY = 0;
}

}  // namespace eng

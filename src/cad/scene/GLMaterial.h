#pragma once
// Materials and material libraries. A library is built without a GL context, from plain data
// (TGLMaterialDefinition) or by code; textures come from encoded image bytes or a resource path, are
// decoded at once (bad data raises) and uploaded to GL on the first Apply; a texture made in code may be
// made only when it is first used.
#include "cad/scene/GLColor.h"
#include "cad/scene/GLRenderContext.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TGLTextureHandle;

#define FASTRION_TBlendingMode_VALUES(X) X(bmOpaque) X(bmTransparency) X(bmAdditive)
FASTRION_ENUM(TBlendingMode, uint8_t, "GLMaterial", FASTRION_TBlendingMode_VALUES)

class TGLFaceProperties : public TGLUpdateAbleObject {
public:
    explicit TGLFaceProperties(TGLPersistent* AOwner = nullptr);

    TGLColor& Ambient() { return FAmbient; }
    TGLColor& Diffuse() { return FDiffuse; }
    TGLColor& Emission() { return FEmission; }
    TGLColor& Specular() { return FSpecular; }
    const TGLColor& Ambient() const { return FAmbient; }
    const TGLColor& Diffuse() const { return FDiffuse; }
    const TGLColor& Emission() const { return FEmission; }
    const TGLColor& Specular() const { return FSpecular; }
    int Shininess() const { return FShininess; }
    void SetShininess(int shininess); // clamped to 0..128
    TPolygonMode PolygonMode() const { return FPolygonMode; }
    void SetPolygonMode(TPolygonMode mode);

    void Assign(const TGLPersistent* Source) override;
    void Apply(TRenderContextInfo& rci, TCullFaceMode face) const;

private:
    TGLColor FAmbient, FDiffuse, FEmission, FSpecular;
    int FShininess = 0;
    TPolygonMode FPolygonMode = pmFill;
};

class TGLTexture : public TGLUpdateAbleObject {
public:
    explicit TGLTexture(TGLPersistent* AOwner = nullptr);
    ~TGLTexture() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    // Decodes an encoded image (PNG, JPEG, BMP ...); raises when the bytes are no image.
    void SetImageBytes(const QByteArray& bytes);
    void SetImageResource(const QString& path);
    void SetImage(const QImage& image);
    // The image is made by `make` when it is first asked for (Apply, Image, HasImage), once; copies made by
    // Assign share it. Safe to ask for from several threads.
    void SetDeferredImage(std::function<QImage()> make);
    const QImage& Image() const;
    bool HasImage() const { return !Image().isNull(); }

    void Assign(const TGLPersistent* Source) override;
    // Binds and enables the texture (uploading it first when needed); false when there is nothing to apply.
    bool Apply(TRenderContextInfo& rci);
    void UnApply(TRenderContextInfo& rci);

private:
    struct TDeferredImage;

    bool FEnabled = false;
    QImage FImage;
    std::shared_ptr<TDeferredImage> FDeferred;
    std::unique_ptr<TGLTextureHandle> FHandle;
    bool FUploaded = false;
};

class TGLMaterial : public TGLUpdateAbleObject {
public:
    explicit TGLMaterial(TGLPersistent* AOwner = nullptr);

    TGLFaceProperties& FrontProperties() { return FFront; }
    TGLFaceProperties& BackProperties() { return FBack; }
    const TGLFaceProperties& FrontProperties() const { return FFront; }
    const TGLFaceProperties& BackProperties() const { return FBack; }
    TBlendingMode BlendingMode() const { return FBlendingMode; }
    void SetBlendingMode(TBlendingMode mode);
    TGLTexture& Texture() { return FTexture; }
    const TGLTexture& Texture() const { return FTexture; }

    void Assign(const TGLPersistent* Source) override;
    // Face colours, blending (unless rci.ignoreBlendingRequests) and texture; texture scale is the lib
    // material's. UnApply switches the texture off again.
    void Apply(TRenderContextInfo& rci, const TAffineVector& textureScale);
    void UnApply(TRenderContextInfo& rci);
    // The blend state of a blending mode (unless rci.ignoreBlendingRequests).
    static void ApplyBlending(TRenderContextInfo& rci, TBlendingMode mode);

private:
    TGLFaceProperties FFront, FBack;
    TBlendingMode FBlendingMode = bmOpaque;
    TGLTexture FTexture;
    bool FTextureApplied = false;
};

class TGLMaterialLibrary;

class TGLLibMaterial : public TGLPersistent {
public:
    explicit TGLLibMaterial(TGLMaterialLibrary* library = nullptr, QString name = QString());
    ~TGLLibMaterial() override;

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    TGLMaterial& Material() { return FMaterial; }
    const TGLMaterial& Material() const { return FMaterial; }
    TAffineVector TextureScale() const { return FTextureScale; }
    void SetTextureScale(const TAffineVector& scale) { FTextureScale = scale; }
    TGLMaterialLibrary* Library() const { return FLibrary; }

    virtual void Apply(TRenderContextInfo& rci);
    // Undoes Apply; true asks for another rendering pass of the same geometry (multi-pass materials).
    virtual bool UnApply(TRenderContextInfo& rci);
    // A deep copy for another library.
    virtual std::unique_ptr<TGLLibMaterial> Clone(TGLMaterialLibrary* library) const;

    void Assign(const TGLPersistent* Source) override;

private:
    friend class TGLMaterialLibrary;
    TGLMaterialLibrary* FLibrary;
    QString FName;
    TGLMaterial FMaterial;
    TAffineVector FTextureScale{1, 1, 1};
};

// Plain data of one material, as the program's material table holds it.
struct TGLFaceDefinition {
    TVector4f ambient{0.2f, 0.2f, 0.2f, 1};
    TVector4f diffuse{0.8f, 0.8f, 0.8f, 1};
    TVector4f emission{0, 0, 0, 1};
    TVector4f specular{0, 0, 0, 1};
    int shininess = 0;
};

struct TGLMaterialDefinition {
    QString name;
    TGLFaceDefinition front;
    TGLFaceDefinition back;
    TBlendingMode blending = bmOpaque;
    TAffineVector textureScale{1, 1, 1};
    QByteArray textureBytes; // an encoded image, or
    QString textureResource; // a resource path; none of both: no texture
};

class TGLMaterialLibrary : public TGLPersistent {
public:
    TGLMaterialLibrary();
    ~TGLMaterialLibrary() override;

    int Count() const { return int(FMaterials.size()); }
    TGLLibMaterial* Items(int index) const; // raises for an index outside 0..Count-1
    TGLLibMaterial* Add(const QString& name);
    TGLLibMaterial* Add(std::unique_ptr<TGLLibMaterial> material);
    // Adds a material built from plain data; raises when its texture data is no image.
    TGLLibMaterial* AddFromDefinition(const TGLMaterialDefinition& definition);
    // The first material of that name (exact comparison), null when none.
    TGLLibMaterial* LibMaterialByName(const QString& name) const;
    void Delete(int index);
    void Clear();
    // Replaces the materials by deep copies of the source library's.
    void Assign(const TGLPersistent* Source) override;

private:
    std::vector<std::unique_ptr<TGLLibMaterial>> FMaterials;
};
